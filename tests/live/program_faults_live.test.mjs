// The program a person starts, playing at the practice table, while the
// person holds the mouse button on its AutoPlay button, minimises the
// browser and restores it, and closes the browser and opens it again. The
// window's texts are followed through --trace; the page's journal and the
// bare desktop (a window that reports every press it gets) tell what was
// pressed. One desktop for the whole visit, as a person has.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, copyFileSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { ROOT, desktopScript, sleep } from './live_session.mjs';
import { BROWSER_DEADLINE_MS, REST_POINT, eventually, openTable, tableQuery } from './fault_table.mjs';
import { autoPlayOnScreen, findWindow, placeWindow, pressAutoPlay, skinOrigin } from './program_window.mjs';
import { watchProcess } from './watched_process.mjs';

const PROGRAM = process.env.TOVEL_APP ?? path.join(ROOT, 'build/release/src/app/canasta-tovel');
// The deadlines only bound a failure; a passing run is over much sooner.
const FIND_DEADLINE_MS = 120000;
const STEP_DEADLINE_MS = 60000;
const VISIT_DEADLINE_MS = 10 * 60000;
// Longer than the 3 s that stop auto-play anywhere but on its button, with a
// play step to spare.
const HOLD_MS = 4500;
// A place of the window's bare background, below the play buttons.
const BESIDE_THE_BUTTONS = { x: 60, y: 312 };
// How long the stopped program is watched for a press it must not make.
const STILL_MS = 3000;

const SETTINGS = [
  '[SPEED]', 'PlaySpeed:=1',
  '[GENERAL]', 'MinimizeToTray:=0',
  '[AUTO-PLAY]', 'AlwaysPlayAgain:=1', 'PlayTime:=6',
  '[SOUND]', 'PlaySoundOnStart:=0', '',
].join('\n');

// canasta-tovel from a private copy with its own settings file beside it.
function startProgram(t, env) {
  const folder = mkdtempSync(path.join(tmpdir(), 'canasta-tovel-faults-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const program = path.join(folder, 'canasta-tovel');
  copyFileSync(PROGRAM, program);
  chmodSync(program, 0o755);
  writeFileSync(path.join(folder, 'Tollivant.ini'), SETTINGS);
  return watchProcess(t, program, ['--trace'], { ...env, QT_QPA_PLATFORM: 'xcb' });
}

// Waits until the person's seat has just drawn from the stock: the executor
// then waits a second before it does anything more, a quiet moment for a
// person's hand. (The window does not report its clicks; the page does.)
async function afterStockPress(table) {
  let drawPhaseStock = null;
  const drawn = await eventually(() => table.state(), (s) => {
    if (s.currentSeat === 0 && s.phase === 'draw') drawPhaseStock = s.stockCount;
    return drawPhaseStock !== null && s.currentSeat === 0 && s.phase !== 'draw' && s.stockCount < drawPhaseStock;
  }, STEP_DEADLINE_MS, 'a draw from the stock');
  await sleep(250);  // the executor puts the cursor back 100 ms after the press
  return drawn;
}

const morePresses = (table, than, what) => eventually(() => table.journal(), (j) => j.presses > than,
  STEP_DEADLINE_MS, what);

test('canasta-tovel: held on AutoPlay it plays on, held elsewhere it stops; minimised or closed it stops and presses nothing; back, it finds the game',
  { timeout: VISIT_DEADLINE_MS }, async (t) => {
    const started = Date.now();
    const table = await openTable(t, { seed: 16, interrupt: 0 });
    const app = startProgram(t, table.env);
    const window = await findWindow(app.pid, table.env)
      .catch((error) => assert.fail(`${error.message}; canasta-tovel said:\n${app.transcript()}`));
    await placeWindow(window, table.env);
    await app.waitFor('text 0: Monitoring game...', FIND_DEADLINE_MS);
    pressAutoPlay(window, table.env);
    const on = await app.waitFor('auto-play: on', STEP_DEADLINE_MS);
    await app.waitFor('text 0: Playing...', STEP_DEADLINE_MS, on);
    await morePresses(table, 0, 'the assistant presses at the table');
    t.diagnostic(`playing ${Math.round((Date.now() - started) / 1000)} s after the start`);

    // Holds the primary button still at `point` for HOLD_MS, and lets it go
    // on the bare desktop: a release off the button is no click on it.
    const hold = async (point) => {
      await afterStockPress(table);
      table.xdotool('mousemove', '--sync', String(point.x), String(point.y), 'mousedown', '1');
      try {
        await sleep(HOLD_MS);
      } finally {
        table.xdotool('mousemove', '--sync', String(REST_POINT.x), String(REST_POINT.y), 'mouseup', '1');
      }
    };

    await t.test('the button held on AutoPlay does not stop auto-play; held beside it, it does', async () => {
      let from = app.lines.length;
      await hold(autoPlayOnScreen(window, table.env));
      await morePresses(table, (await table.journal()).presses, 'it plays on after the hold');
      assert.deepEqual(app.since((line) => line.startsWith('auto-play:'), from), [], 'auto-play stayed on');

      from = app.lines.length;
      const origin = skinOrigin(window, table.env);
      await hold({ x: origin.x + BESIDE_THE_BUTTONS.x, y: origin.y + BESIDE_THE_BUTTONS.y });
      assert.deepEqual(app.since((line) => line.startsWith('auto-play:'), from), ['auto-play: off'],
        'held beside the button, auto-play stopped');
      pressAutoPlay(window, table.env);
      await app.waitFor('auto-play: on', STEP_DEADLINE_MS, from);
    });

    await t.test('minimised: auto-play off, Game Not Found, no press; restored: monitoring again', async () => {
      await afterStockPress(table);
      const before = (await table.journal()).presses;
      const desktopFrom = table.desktop.mark();
      const from = app.lines.length;
      table.xdotool('windowminimize', table.window);
      const off = await app.waitFor('auto-play: off', STEP_DEADLINE_MS, from);
      await app.waitFor('text 0: Game Not Found', STEP_DEADLINE_MS, off);
      await sleep(STILL_MS);
      table.xdotool('windowactivate', table.window);
      await app.waitFor('text 0: Monitoring game...', FIND_DEADLINE_MS, off);
      assert.equal((await table.journal()).presses, before, 'the page received no press');
      assert.deepEqual(table.desktop.presses(desktopFrom), [], 'no press reached the desktop');
      assert.deepEqual(app.since('auto-play: on', from), [], 'auto-play stayed off');
    });

    await t.test('closed: auto-play off, Game Not Found, no press anywhere; reopened: monitoring again', async () => {
      const from = app.lines.length;
      pressAutoPlay(window, table.env);
      const again = await app.waitFor('auto-play: on', STEP_DEADLINE_MS, from);
      await app.waitFor('text 0: Playing...', STEP_DEADLINE_MS, again);
      await morePresses(table, (await table.journal()).presses, 'it plays again');
      const desktopFrom = table.desktop.mark();
      process.kill(table.browser, 'SIGTERM');
      const off = await app.waitFor('auto-play: off', STEP_DEADLINE_MS, again);
      await app.waitFor('text 0: Game Not Found', STEP_DEADLINE_MS, off);
      await sleep(STILL_MS);
      assert.deepEqual(table.desktop.presses(desktopFrom), [], 'no press reached the desktop');

      const reopened = app.lines.length;
      const connected = table.site.control.nextConnection(BROWSER_DEADLINE_MS);
      desktopScript('browser', [`${table.site.base}/games/canasta?${tableQuery({ seed: 17, interrupt: 0 })}`,
        '--size', '824x588'], table.env);
      await connected;
      await app.waitFor('text 0: Monitoring game...', FIND_DEADLINE_MS, reopened);
      assert.equal((await table.journal()).presses, 0, 'nothing pressed in the new browser');
      assert.deepEqual(table.desktop.presses(desktopFrom), [], 'no press reached the desktop');
      assert.deepEqual(app.since('auto-play: on', off), [], 'auto-play stayed off');
    });
    app.stop();
    t.diagnostic(`the whole visit took ${Math.round((Date.now() - started) / 1000)} s`);
  });
