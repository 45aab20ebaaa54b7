// The reader on a real desktop: it must pick the browser out of the other
// windows, reset a zoomed page to 100 % once the browser has been in front
// for 3 s, size the window so that the page is 824 × 588, and then tell every
// screen of the game apart as the page shows it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import path from 'node:path';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { ROOT, desktopScript, pollUntil, startDesktop } from './live_session.mjs';

const READ = process.env.TOVEL_READ ?? path.join(ROOT, 'build/release/tools/read/tovel-read');

// Everything below waits for what it needs to see, never for a fixed time or
// a fixed number of readings: on a loaded machine (sanitizer builds, other
// tests beside this one) the browser, the window manager and the reader are
// all slower. The deadlines only bound a failure; a passing run is over in
// seconds.
const BROWSER_DEADLINE_MS = 90000;
const PREPARE_DEADLINE_MS = 120000;
const SCREEN_DEADLINE_MS = 60000;

// A reader process that answers one JSON reading per line it is sent.
function startReader(t, env, watchSeconds) {
  const reader = spawn(READ, ['--live', '--watch', String(watchSeconds), '--each-line'], { env, stdio: ['pipe', 'pipe', 'inherit'] });
  t.after(() => reader.kill());
  const lines = createInterface({ input: reader.stdout })[Symbol.asyncIterator]();
  return {
    async next() {
      const { value, done } = await lines.next();
      assert.ok(!done, 'the reader ended early');
      return JSON.parse(value);
    },
    async readAgain() {
      reader.stdin.write('\n');
      return this.next();
    },
    // After the page changes, the reader may first see the page before it,
    // or a page outside the game (no icon where it last found one) until its
    // search regions come round to the new icon, as in play.
    readUntilScreen(screen) {
      return pollUntil(() => this.readAgain(), (reading) => reading.screen === screen, SCREEN_DEADLINE_MS);
    },
  };
}

// Below the ctest timeout, so that node names the step that hung.
test('the reader finds the browser, prepares it and identifies every screen', { timeout: 400000 }, async (t) => {
  const env = startDesktop(t);
  const site = await startSite();
  t.after(() => site.close());
  const command = (what) => site.control.send(what, BROWSER_DEADLINE_MS);
  // The browser reports 110 % as 1.100000023841858.
  const zoomIs = (ratio) => (metrics) => Math.abs(metrics.devicePixelRatio - ratio) < 0.01;

  // Another application's window, opened first.
  const other = spawn('xmessage', ['-geometry', '+700+500', 'another window'], { env, stdio: 'ignore' });
  t.after(() => other.kill());

  // The lobby at 125 % in a window whose page is 900 × 650. The zoom keys
  // are sent once the page is there to take them and its window has the
  // focus, each once the previous step has taken: 110 %, then 125 %.
  const browser = desktopScript('browser', [`${site.base}/?control=1`, '--size', '900x650'], env).trim();
  await site.control.connected(BROWSER_DEADLINE_MS);
  const [browserWindow] = execFileSync('xdotool', ['search', '--onlyvisible', '--pid', browser], { env }).toString().split('\n');
  // --sync waits for the manager without a limit of its own.
  execFileSync('xdotool', ['windowactivate', '--sync', browserWindow], { env, timeout: BROWSER_DEADLINE_MS });
  for (const ratio of [1.1, 1.25]) {
    execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+equal'], { env });
    const zoomed = await pollUntil(() => command({ do: 'metrics' }), zoomIs(ratio), BROWSER_DEADLINE_MS);
    assert.ok(zoomIs(ratio)(zoomed), `the browser starts zoomed: ${zoomed.devicePixelRatio} for ${ratio}`);
  }

  // The reader resets the zoom once the browser has been in front for 3 s
  // and then sizes the window in two steps (the height, with the page a
  // little narrower, then the width), one a heartbeat, each applied by the
  // window manager and then laid out by the browser. Its watch may end
  // before all of that has happened on a slow machine; every further
  // reading is one more heartbeat.
  const reader = startReader(t, env, 9);
  await reader.next();
  const prepared = (m) => m.devicePixelRatio === 1 && m.innerWidth === 824 && m.innerHeight === 588;
  const metrics = await pollUntil(async () => {
    const now = await command({ do: 'metrics' });
    if (!prepared(now)) await reader.readAgain();
    return now;
  }, prepared, PREPARE_DEADLINE_MS, 500);
  assert.equal(metrics.devicePixelRatio, 1, 'Ctrl+0 brought the page back to 100 %');
  assert.deepEqual([metrics.innerWidth, metrics.innerHeight], [824, 588], 'the page area is 824 × 588');
  const lobby = await reader.readUntilScreen(7);
  assert.equal(lobby.screen, 7, `the lobby: ${JSON.stringify(lobby)}`);

  await site.navigate('/games/canasta?control=1&seed=3&pace=0&interrupt=0&target=50');
  // Each screen differs from the one before it, so a reading of the page
  // before the change never passes for the next.
  const steps = [
    [5, 'the card table', null],
    [1, 'dialog 1', { do: 'dialog', kind: 1 }],
    [5, 'back to the table', { do: 'table' }],
    [2, 'dialog 2', { do: 'dialog', kind: 2 }],
    [4, 'dialog 4', { do: 'dialog', kind: 4 }],
    [5, 'the table again', { do: 'table' }],
    [3, 'the end of the game', { do: 'playOut' }],
  ];
  for (const [screen, what, change] of steps) {
    if (change) await command(change);
    const reading = await reader.readUntilScreen(screen);
    assert.equal(reading.screen, screen, `${what}: ${JSON.stringify(reading)}`);
  }

  // The page between games shows one button, worded in turn: after no game
  // CONTINUE GAME above (slot 6), after one CONTINUE below (slot 5). Both
  // pages are screen 8, so each waits for its own button.
  for (const [games, status, what] of [[0, /^\.{6}X/, 'CONTINUE GAME above'], [1, /^\.{5}X\./, 'CONTINUE below']]) {
    await site.navigate(`/games/canasta/break?control=1&games=${games}`);
    const outside = await pollUntil(() => reader.readAgain(), (r) => r.screen === 8 && status.test(r.status), SCREEN_DEADLINE_MS);
    assert.equal(outside.screen, 8, `the page between games: ${JSON.stringify(outside)}`);
    assert.match(outside.status, status, `its one button, ${what}`);
  }
});
