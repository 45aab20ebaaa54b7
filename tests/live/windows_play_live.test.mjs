// The Windows build playing whole games under Wine: tovel-play.exe finds the
// practice table in the test mirror (a Chromium-like Win32 window showing
// the page a headless Chromium draws) and plays one game through the
// interrupting dialogs and the end-of-game screen, with the natural-canasta
// setting off and on. As on Linux, the page's own journal is the judge: the
// game ended, the person's side laid down melds, the game refused none of
// the person's requests, and every press the program reported reached the
// page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { ROOT, pollUntil, startDesktop } from './live_session.mjs';
import { START_DEADLINE_MS, startMirror, startWineProgram } from './windows_session.mjs';

const PLAY = process.env.TOVEL_PLAY_EXE ?? path.join(ROOT, 'build/windows/tools/play/tovel-play.exe');
const PAGE = { width: 824, height: 588 };
const CONTROL_DEADLINE_MS = 30000;
// A game takes a few minutes at speed 1; the deadline only bounds a stall.
const PLAY_DEADLINE_MS = 15 * 60000;

for (const natural of [false, true]) {
  test(`tovel-play.exe plays a game to its end under Wine (natural canastas ${natural ? 'on' : 'off'})`,
    { timeout: PLAY_DEADLINE_MS + 2 * START_DEADLINE_MS }, async (t) => {
      const env = startDesktop(t);
      const site = await startSite();
      t.after(() => site.close());
      // The visit starts in the lobby, as on a real site; once auto-play is
      // on, the person opens a table.
      const seed = natural ? 21 : 12;
      const query = `control=1&seed=${seed}&pace=0&interrupt=3&interstitial=1&target=50`;
      const mirror = await startMirror(t, env, `${site.base}/?${query}`, PAGE);
      await site.control.connected(CONTROL_DEADLINE_MS);

      const started = Date.now();
      const player = startWineProgram(t, PLAY,
        ['--games', '1', '--speed', '1', '--wait', '120', ...(natural ? ['--natural'] : [])], env, mirror.prefix);
      await player.waitFor('auto-play: on', START_DEADLINE_MS);
      await site.navigate(`/games/canasta?${query}`);
      const deadline = setTimeout(() => player.stop(), PLAY_DEADLINE_MS);
      const { code, signal } = await player.exited;
      clearTimeout(deadline);
      t.diagnostic(`the game took ${Math.round((Date.now() - started) / 1000)} s under Wine`);
      const transcript = player.transcript();
      assert.equal(code, 0, `tovel-play.exe ended with ${code ?? signal}:\n${transcript.slice(-3000)}`);
      const counts = player.since((line) => line.startsWith('Games: ')).at(-1) ?? '';
      assert.match(counts, /^Games: 1 {2}Wins: \d+$/, `it counted one game:\n${transcript.slice(-2000)}`);

      const state = await pollUntil(() => site.control.send({ do: 'state' }, CONTROL_DEADLINE_MS), (s) => s && s.journal,
        CONTROL_DEADLINE_MS);
      const { journal } = state;
      const actions = player.since((line) => line.startsWith('action: ')).length;
      assert.equal(journal.games.length, 1, `the game ended on the page: ${JSON.stringify(journal.games)}`);
      assert.ok(journal.melds > 0, 'the person\'s side laid down melds');
      assert.deepEqual(journal.refused, [], 'no request of the person\'s seat was refused');
      assert.equal(journal.presses, actions, 'every press the program made reached the page');
    });
}
