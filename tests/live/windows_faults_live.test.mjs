// The Windows build when the desktop changes under it, under Wine, at the
// practice table in the test mirror: another Windows program's window over
// part of the page, Ctrl+C at the console, the mirror minimised, the mirror
// closed. The page's journal is the judge of what was pressed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import path from 'node:path';
import { promisify } from 'node:util';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { ROOT, pollUntil, sleep, startDesktop } from './live_session.mjs';
import {
  START_DEADLINE_MS, findWindows, openCover, startMirror, startWineProgram, testPrefix,
} from './windows_session.mjs';
import { tableQuery } from './fault_table.mjs';

const run = promisify(execFile);
const PLAY = process.env.TOVEL_PLAY_EXE ?? path.join(ROOT, 'build/windows/tools/play/tovel-play.exe');
const PAGE = { width: 824, height: 588 };
// The deadlines only bound a failure; a passing case is over much sooner.
const STEP_DEADLINE_MS = 60000;
// How long a stopped player is watched for a press it must not make.
const STILL_MS = 4000;

const isAction = (line) => line.startsWith('action: ');

async function waitActions(player, from, count) {
  let at = from;
  for (let i = 0; i < count; ++i) at = (await player.waitFor(isAction, STEP_DEADLINE_MS, at)) + 1;
  return at;
}

// The page child's place on the screen, as a Windows program finds it.
async function pageOrigin(env, prefix) {
  const windows = await findWindows(env, prefix);
  const [frame] = windows;
  assert.ok(frame?.page, `a Chrome-class window with its page: ${JSON.stringify(windows)}`);
  return { x: frame.page.rect[0], y: frame.page.rect[1] };
}

test('tovel-play.exe under Wine: no press on a window over the page; Ctrl+C stops it cleanly; minimised or closed, it stops and presses nothing',
  { timeout: 12 * 60000 }, async (t) => {
    const env = startDesktop(t);
    const site = await startSite();
    t.after(() => site.close());
    // The prefix is the test's: closing the mirror must end its window
    // alone, not the player beside it.
    const prefix = testPrefix(t, env);
    const mirror = await startMirror(t, env, `${site.base}/games/canasta?${tableQuery({ seed: 12, interrupt: 0 })}`, PAGE,
      prefix);
    await site.control.connected(STEP_DEADLINE_MS);
    const journal = async () => (await site.control.send({ do: 'state' }, STEP_DEADLINE_MS)).journal;
    const play = () => startWineProgram(t, PLAY, ['--games', '1000', '--speed', '1', '--wait', '120'], env, prefix);

    let player = play();
    await waitActions(player, await player.waitFor('auto-play: on', START_DEADLINE_MS), 1);

    await t.test('a window of another program over part of the page: no press lands on it', async () => {
      // Over the right part of the stock, whose click area is x 285..339,
      // y 242..275 of the page: about 2 in 5 stock presses aim under it.
      const origin = await pageOrigin(env, prefix);
      const cover = await openCover(t, env, prefix, { x: origin.x + 318, y: origin.y + 236, width: 30, height: 48 });
      const from = player.lines.length;
      const seen = () => ({ aimed: cover.enters().length, actions: player.since(isAction, from).length });
      const aimed = await pollUntil(seen, (s) => s.aimed > 0 && s.actions >= 6, 4 * STEP_DEADLINE_MS);
      assert.ok(aimed.aimed > 0 && aimed.actions >= 6, `presses aimed under the cover: ${JSON.stringify(aimed)}`);
      t.diagnostic(`the cover was entered ${aimed.aimed} times in ${aimed.actions} presses`);
      assert.deepEqual(cover.presses(), [], 'no press on the cover');
      assert.equal((await journal()).presses, player.since(isAction).length, 'every press reported reached the page');
      cover.close();
      await cover.exited;
    });

    await t.test('Ctrl+C: auto-play off between two actions, every press reported reached the page', async () => {
      await waitActions(player, player.lines.length, 1);
      // What Wine makes of a SIGINT to a console program: the console's
      // Ctrl+C, which reaches the program's control handler.
      process.kill(player.pid, 'SIGINT');
      const { code, signal } = await player.exited;
      assert.equal(code, 0, `stopped on request (${code ?? signal}):\n${player.transcript().slice(-2000)}`);
      assert.equal(player.since('auto-play: off').length, 1, 'auto-play was switched off');
      await sleep(500);
      assert.equal((await journal()).presses, player.since(isAction).length, 'no action was cut in half');
    });

    await t.test('the mirror minimised: auto-play off and no press', async () => {
      const before = (await journal()).presses;
      player = play();
      await waitActions(player, await player.waitFor('auto-play: on', START_DEADLINE_MS), 1);
      const from = player.lines.length;
      await run('xdotool', ['windowminimize', mirror.window], { env, timeout: 10000 });
      await player.waitFor('auto-play: off', STEP_DEADLINE_MS, from);
      const { code } = await player.exited;
      t.diagnostic(`tovel-play.exe ended with ${code}: ${player.errors().trim()}`);
      const presses = (await journal()).presses;
      assert.equal(presses, before + player.since(isAction).length,
        `the page received the presses reported:\n${player.transcript().slice(-2000)}`);
    });

    await t.test('the mirror closed: auto-play off, Game Not Found, the program ends naming it', async () => {
      await run('xdotool', ['windowactivate', '--sync', mirror.window], { env, timeout: 10000 });
      const before = (await journal()).presses;
      player = play();
      const on = await player.waitFor('auto-play: on', START_DEADLINE_MS);
      await waitActions(player, on, 2);
      // The player goes on meanwhile: a press reaches the page before its
      // line is printed, and on a loaded machine that can take a while.
      // The two must meet, not meet at a fixed moment.
      const met = await pollUntil(async () => ({ presses: (await journal()).presses, reported: player.since(isAction).length }),
        (n) => n.presses === before + n.reported, STEP_DEADLINE_MS, 100);
      assert.equal(met.presses, before + met.reported,
        `the page received the presses reported:\n${player.transcript().slice(-2000)}`);
      const closing = player.lines.length;
      await mirror.stop();
      await player.waitFor('auto-play: off', STEP_DEADLINE_MS, closing);
      await player.waitFor('status: Game Not Found', STEP_DEADLINE_MS, closing);
      const { code } = await player.exited;
      assert.equal(code, 1, `the fault code:\n${player.transcript().slice(-2000)}`);
      assert.match(player.errors(), /tovel-play: the game window is gone/);
      assert.deepEqual(player.since(isAction, closing), [], 'no press after the window went');
    });
  });
