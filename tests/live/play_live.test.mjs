// The assistant playing by itself on a real desktop: tovel-play finds the
// practice table in Chromium and plays two whole games through the
// interrupting dialogs, the end-of-game screen and the page between games,
// with the natural-canasta setting off and on, and playing to win. The page's own journal is the
// judge: both games ended, the person's side laid down melds, the game
// refused none of the person's requests, and every press the assistant made
// reached the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { chmodSync, copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { ROOT, desktopScript, pollUntil, startDesktop } from './live_session.mjs';

const PLAY = process.env.TOVEL_PLAY ?? path.join(ROOT, 'build/release/tools/play/tovel-play');
const GAMES = 2;
const BROWSER_DEADLINE_MS = 90000;
// Two short games take a few minutes at speed 1; the deadline only bounds a
// stalled run.
const PLAY_DEADLINE_MS = 15 * 60000;

// Runs tovel-play until it exits by itself or the deadline passes; resolves
// with its exit code and the lines it printed. `onLine` hears each line.
function runPlayer(t, program, env, args, onLine) {
  const player = spawn(program, args, { env, stdio: ['ignore', 'pipe', 'inherit'] });
  t.after(() => player.kill('SIGKILL'));
  const lines = [];
  createInterface({ input: player.stdout }).on('line', (line) => {
    lines.push(line);
    onLine(line);
  });
  return new Promise((resolve) => {
    const timer = setTimeout(() => player.kill('SIGTERM'), PLAY_DEADLINE_MS);
    player.on('exit', (code, signal) => {
      clearTimeout(timer);
      resolve({ code, signal, lines });
    });
  });
}

const RUNS = [
  { natural: false, toWin: false, seed: 12 },
  { natural: true, toWin: false, seed: 21 },
  { natural: false, toWin: true, seed: 12 },
];

for (const { natural, toWin, seed } of RUNS) {
  test(`the assistant plays ${GAMES} games to their end (natural canastas ${natural ? 'on' : 'off'}${toWin ? ', playing to win' : ''})`,
    { timeout: PLAY_DEADLINE_MS + 4 * BROWSER_DEADLINE_MS }, async (t) => {
      const env = startDesktop(t);
      // A private copy of the player: its settings file lives beside it, so
      // none left beside the built program counts, and a rebuild meanwhile
      // cannot pull it away.
      const folder = mkdtempSync(path.join(tmpdir(), 'tovel-play-live-'));
      t.after(() => rmSync(folder, { recursive: true, force: true }));
      const player = path.join(folder, 'tovel-play');
      copyFileSync(PLAY, player);
      chmodSync(player, 0o755);
      const site = await startSite();
      t.after(() => site.close());

      // The visit starts in the lobby, as on a real site: the reader learns
      // there where the site draws its pages, which is how it later knows
      // the page between games. Once auto-play is on, the person opens a
      // table.
      const query = `control=1&seed=${seed}&pace=0&interrupt=3&interstitial=1&target=50`;
      desktopScript('browser', [`${site.base}/?${query}`, '--size', '824x588'], env);
      await site.control.connected(BROWSER_DEADLINE_MS);

      let opened = null;
      const args = ['--games', String(GAMES), '--speed', '1', '--wait', '120', ...(natural ? ['--natural'] : []),
        ...(toWin ? ['--play-to-win'] : [])];
      const run = await runPlayer(t, player, env, args, (line) => {
        if (line === 'auto-play: on' && !opened) opened = site.navigate(`/games/canasta?${query}`);
      });
      assert.ok(opened, 'auto-play was switched on in the lobby');
      await opened;
      const transcript = run.lines.join('\n');
      assert.equal(run.code, 0, `tovel-play ended with ${run.code ?? run.signal}:\n${transcript.slice(-3000)}`);
      const counts = run.lines.filter((line) => line.startsWith('Games: ')).at(-1) ?? '';
      assert.match(counts, new RegExp(`^Games: ${GAMES}  Wins: \\d+$`), `it counted ${GAMES} games:\n${transcript.slice(-2000)}`);

      const state = await pollUntil(() => site.control.send({ do: 'state' }, BROWSER_DEADLINE_MS), (s) => s && s.journal,
        BROWSER_DEADLINE_MS);
      const { journal } = state;
      const actions = run.lines.filter((line) => line.startsWith('action: ')).length;
      assert.equal(journal.games.length, GAMES, `both games ended on the page: ${JSON.stringify(journal.games)}`);
      assert.ok(journal.melds > 0, 'the person\'s side laid down melds');
      assert.deepEqual(journal.refused, [], 'no request of the person\'s seat was refused');
      assert.equal(journal.presses, actions, 'every press the assistant made reached the page');
    });
}
