// What the assistant does when the desktop changes under it while it plays:
// tovel-play at the practice table, and a person who moves, resizes or zooms
// the browser, leaves the page, brings another window to the front, holds
// the mouse button, or leaves a window over part of the page. Each case has
// its own desktop. The page's journal is the judge of what was pressed: at
// the end every press tovel-play reports ("action: ...") is one the page
// received, and none reached the bare desktop beneath the windows.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chmodSync, copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { ROOT, sleep } from './live_session.mjs';
import { REST_POINT, eventually, killXServer, openTable, openWindow } from './fault_table.mjs';
import { clientOrigin } from './program_window.mjs';
import { watchProcess } from './watched_process.mjs';

const PLAY = process.env.TOVEL_PLAY ?? path.join(ROOT, 'build/release/tools/play/tovel-play');
// The deadlines only bound a failure; a passing case is over much sooner.
const FIND_DEADLINE_MS = 120000;
const STEP_DEADLINE_MS = 60000;
const CASE_DEADLINE_MS = 6 * 60000;
// How long a stalled assistant is watched for a press it must not make:
// several play steps at speed 1 (301 ms) and heartbeats (500 ms).
const STILL_MS = 4000;
// The foreground watchdog gives the user 3 s in another window; the first
// check after the switch comes at most 500 ms later. Load only adds to it.
const WATCHDOG_GRACE_MS = 3000;
const HOLD_MS = 3000;

const isAction = (line) => line.startsWith('action: ');

// tovel-play from a private copy (its settings file lives beside it, so none
// left beside the built program counts), playing on and on at speed 1.
function startPlayer(t, env) {
  const folder = mkdtempSync(path.join(tmpdir(), 'tovel-play-faults-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const program = path.join(folder, 'tovel-play');
  copyFileSync(PLAY, program);
  chmodSync(program, 0o755);
  return watchProcess(t, program, ['--games', '1000', '--speed', '1', '--wait', '120'], env);
}

// Waits for `count` presses from index `from` on; the index after the last.
async function actionsAfter(player, from, count = 1) {
  let at = from;
  for (let i = 0; i < count; ++i) at = (await player.waitFor(isAction, STEP_DEADLINE_MS, at)) + 1;
  return at;
}

// The next press of the stock: the executor then waits a second before it
// does anything more, a quiet moment for a person's hand.
async function afterStockPress(player) {
  return (await player.waitFor('action: button 11', STEP_DEADLINE_MS, player.lines.length)) + 1;
}

// Watches the assistant for STILL_MS: no press reported, none received by
// the page, auto-play still on.
async function staysStill(player, table, what) {
  const from = player.lines.length;
  const before = (await table.journal()).presses;
  await sleep(STILL_MS);
  assert.deepEqual(player.since(isAction, from), [], `${what}: no press`);
  assert.equal((await table.journal()).presses, before, `${what}: the page received no press`);
  assert.deepEqual(player.since('auto-play: off', from), [], `${what}: auto-play stays on`);
}

// Every press reported reached the page, while nothing else was pressed.
async function pressesAgree(player, table) {
  const journal = await table.journal();
  assert.equal(journal.presses, player.since(isAction).length,
    `the page received the presses tovel-play reported:\n${player.transcript().slice(-3000)}`);
  return journal;
}

async function stopAndCompare(player, table) {
  player.stop();
  const { code, signal } = await player.exited;
  assert.equal(code, 0, `tovel-play stopped on request (${code ?? signal}):\n${player.transcript().slice(-3000)}`);
  await pressesAgree(player, table);
  assert.deepEqual(table.desktop.presses(), [], 'no press reached the desktop');
}

// Moved: the remembered window is followed, the reading finds the table at
// the same place in it, and the clicks go to where the page now is. Resized:
// the size change drops the reading's shortcut, the table is searched for
// again and found, and play goes on (while auto-play is on the window is
// not sized back).
async function movedThenResized({ player, table, t }) {
  table.xdotool('windowmove', table.window, '150', '100');
  await eventually(() => clientOrigin(table.window, table.env), (o) => o.x >= 150 && o.y >= 100, STEP_DEADLINE_MS,
    'the window at its new place');
  const moved = await actionsAfter(player, player.lines.length, 4);
  assert.deepEqual(player.since('auto-play: off'), [], 'auto-play stayed on after the move');

  table.xdotool('windowsize', table.window, '1000', '800');
  const size = await eventually(() => table.metrics(), (m) => m.innerWidth === 1000 && m.innerHeight === 800,
    STEP_DEADLINE_MS, 'the page is 1000 x 800');
  t.diagnostic(`page after the resize: ${size.innerWidth} x ${size.innerHeight}`);
  await actionsAfter(player, moved, 4);
  assert.deepEqual(player.since('auto-play: off'), [], 'auto-play stayed on after the resize');
  await stopAndCompare(player, table);
}

// Zoomed: the game's icons no longer match, the area is lost ("Searching
// for game area") and nothing is pressed; auto-play stays on, since the
// window is still there, and the zoom is only ever reset while auto-play is
// off. The user's Ctrl+0 brings the game back. Another page: the same, until
// the browser goes back to the table.
async function zoomedThenAway({ player, table }) {
  await afterStockPress(player);
  let from = player.lines.length;
  for (const key of ['ctrl+equal', 'ctrl+equal']) {
    table.xdotool('key', '--clearmodifiers', key);
    await sleep(200);
  }
  await eventually(() => table.metrics(), (m) => m.devicePixelRatio === 1.25, STEP_DEADLINE_MS, 'the page at 125 %');
  await player.waitFor('status: Searching for game area', STEP_DEADLINE_MS, from);
  await staysStill(player, table, 'zoomed to 125 %');
  from = player.lines.length;
  table.xdotool('key', '--clearmodifiers', 'ctrl+0');
  await eventually(() => table.metrics(), (m) => m.devicePixelRatio === 1, STEP_DEADLINE_MS, 'the page at 100 %');
  await player.waitFor('status: Playing...', STEP_DEADLINE_MS, from);
  await actionsAfter(player, from, 2);

  await afterStockPress(player);
  from = player.lines.length;
  await table.site.control.send({ do: 'navigate', url: 'about:blank' });
  await player.waitFor('status: Searching for game area', STEP_DEADLINE_MS, from);
  await sleep(STILL_MS);
  assert.deepEqual(player.since(isAction, from), [], 'another page: no press');
  assert.deepEqual(player.since('auto-play: off', from), [], 'another page: auto-play stays on');
  const back = table.site.control.nextConnection(STEP_DEADLINE_MS);
  table.xdotool('key', '--clearmodifiers', 'alt+Left');
  await back;
  from = player.lines.length;
  await player.waitFor('status: Playing...', STEP_DEADLINE_MS, from);
  await actionsAfter(player, from, 2);
  await stopAndCompare(player, table);
}

// Another window comes to the front: the executor presses only while the
// game is the foreground window, and the watchdog brings the game back
// about 3 s later. (Without dialogs: while one opens, the game may briefly
// not be located; a watchdog check that falls then starts its grace, which
// stays spent, and the next switch-away would be undone at the next check.)
// Then the X server goes away in mid-game: tovel-play names the lost display
// and ends with the fault code.
async function otherWindowInFront({ player, table, t }) {
  await afterStockPress(player);
  const other = await openWindow(t, table.env, '500x350+250+200', ['--title', 'Another program']);
  await eventually(() => table.activeWindow(), (id) => id === other.id, STEP_DEADLINE_MS, 'the other window in front');
  const front = Date.now();
  const from = player.lines.length;
  const before = (await table.journal()).presses;
  await eventually(() => table.activeWindow(), (id) => id === Number(table.window), STEP_DEADLINE_MS,
    'the game back in front');
  const awayMs = Date.now() - front;
  t.diagnostic(`the game came back after ${awayMs} ms`);
  assert.ok(awayMs >= WATCHDOG_GRACE_MS - 500, `the user had the other window for about 3 s, not ${awayMs} ms`);
  assert.deepEqual(player.since(isAction, from), [], 'no press while the other window was in front');
  assert.equal((await table.journal()).presses, before, 'the page received no press meanwhile');
  assert.deepEqual(other.presses(), [], 'the other window received no press');
  await actionsAfter(player, player.lines.length, 2);

  await afterStockPress(player);
  await pressesAgree(player, table);
  assert.deepEqual(table.desktop.presses(), [], 'no press reached the desktop');
  killXServer(table.env);
  const { code } = await player.exited;
  assert.equal(code, 1, `tovel-play ends with the fault code:\n${player.transcript().slice(-2000)}`);
  assert.match(player.errors(), /tovel-play: the connection to the X display :\d+ was lost; stopping\./);
}

// The primary button held still for 3 s on the bare desktop: auto-play
// stops (tovel-play then ends as stopped by the user's hand, code 0), and
// nothing is pressed while the button is down.
async function heldOnTheDesktop({ player, table }) {
  await afterStockPress(player);
  const from = player.lines.length;
  table.xdotool('mousemove', '--sync', String(REST_POINT.x), String(REST_POINT.y), 'mousedown', '1');
  const down = Date.now();
  try {
    await player.waitFor('auto-play: off', STEP_DEADLINE_MS, from);
  } finally {
    table.xdotool('mouseup', '1');
  }
  const heldMs = Date.now() - down;
  assert.ok(heldMs >= HOLD_MS - 100, `auto-play stopped ${heldMs} ms into the hold, before 3 s`);
  assert.deepEqual(player.since(isAction, from), [], 'no press while the button was held');
  const { code, signal } = await player.exited;
  assert.equal(code, 0, `tovel-play ended as stopped by the user (${code ?? signal}):\n${player.transcript().slice(-2000)}`);
  await pressesAgree(player, table);
  assert.deepEqual(table.desktop.presses(), [[1, REST_POINT.x, REST_POINT.y]], 'the one press on the desktop was the hold');
}

// Windows over part of the page, kept above the browser without taking the
// focus: one managed by the window manager over the right part of the
// stock, one popup (override-redirect, as menus and notification bubbles
// are) over the right part of the DISCARD button. The reading sees the
// uncovered parts and plays on; a click whose point falls under a cover is
// aimed (the cursor enters the cover) but not pressed, and not reported.
async function partlyCovered({ player, table, t }) {
  // Screen = window pixels (the window is at (0, 0)): the stock's click area
  // is x 285..339, y 242..275; the DISCARD button's x 497..547, y 508..531.
  const covers = [
    ['managed', await openWindow(t, table.env, '30x48+318+236', ['--above', '--no-focus', '--title', 'cover'])],
    ['popup', await openWindow(t, table.env, '40x40+530+500', ['--popup'])],
  ];
  const from = player.lines.length;
  // Enough turns that clicks fall under both covers: each stock and discard
  // click does with a chance of about 2 in 5.
  const seen = () => ({
    aimed: covers.map(([, cover]) => cover.enters().length),
    actions: player.since(isAction, from).length,
  });
  await eventually(seen, (s) => s.aimed.every((n) => n > 0) && s.actions >= 8, CASE_DEADLINE_MS / 2,
    'clicks aimed under each cover (managed, popup)');
  for (const [kind, cover] of covers) {
    t.diagnostic(`${kind} cover: entered ${cover.enters().length} times`);
    assert.deepEqual(cover.presses(), [], `no press on the ${kind} cover`);
  }
  assert.equal(table.activeWindow(), Number(table.window), 'the game stayed in front');
  await stopAndCompare(player, table);
}

const CASES = [
  { name: 'moved, then resized: it plays on where the page now is', seed: 12, interrupt: 3, act: movedThenResized },
  { name: 'zoomed to 125 %, then another page: no press until the game shows again, then it plays on', seed: 13,
    interrupt: 0, act: zoomedThenAway },
  { name: 'another window in front: back after about 3 s, nothing pressed meanwhile; then the X server goes',
    seed: 14, interrupt: 0, act: otherWindowInFront },
  { name: 'the button held 3 s on the desktop: auto-play stops', seed: 15, interrupt: 0, act: heldOnTheDesktop },
  { name: 'part of the page covered: no press lands on a cover', seed: 12, interrupt: 0, act: partlyCovered },
];

for (const c of CASES) {
  test(c.name, { timeout: CASE_DEADLINE_MS }, async (t) => {
    const started = Date.now();
    const table = await openTable(t, c);
    const player = startPlayer(t, table.env);
    const on = await player.waitFor('auto-play: on', FIND_DEADLINE_MS);
    await actionsAfter(player, on);
    const playing = Date.now();
    await c.act({ player, table, t });
    t.diagnostic(`set-up ${Math.round((playing - started) / 1000)} s, case ${Math.round((Date.now() - playing) / 1000)} s`);
  });
}
