// The stage of the fault tests: a private desktop whose bare background is a
// window that reports every press it gets (so a press that reaches no
// program's window is seen too), the practice table open in Chromium with
// its journal, and other programs' windows put where a test wants them.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { ROOT, desktopScript, pollUntil, startDesktop } from './live_session.mjs';
import { xdotool } from './program_window.mjs';
import { watchProcess } from './watched_process.mjs';

const LIVE_WINDOW = process.env.TOVEL_LIVE_WINDOW ?? path.join(ROOT, 'build/release/tests/live/live_window');
// The deadlines only bound a failure; a passing run is over much sooner.
export const BROWSER_DEADLINE_MS = 90000;
const WINDOW_DEADLINE_MS = 60000;
// Where the cursor rests when nothing moves it: on the bare desktop, off the
// page, so that a window over the page is entered only by the clicks aimed
// at it.
export const REST_POINT = { x: 1100, y: 900 };

// A table game of the practice site that never ends by itself (5000
// points), the computer players at once, no page between games; an
// interrupting dialog every `interrupt`-th turn of the person (0 never).
export const tableQuery = ({ seed, interrupt }) =>
  `control=1&seed=${seed}&pace=0&interrupt=${interrupt}&interstitial=0&target=5000`;

// Another program's window (tests/live/live_window.cpp) at `geometry`
// (WxH+X+Y), once the window manager has it (or, for a popup, once it is
// mapped). `presses` and `enters` list what the pointer did to it.
export async function openWindow(t, env, geometry, flags = []) {
  const window = watchProcess(t, LIVE_WINDOW, [geometry, ...flags], env);
  const ready = await window.waitFor((line) => line.startsWith('ready '), WINDOW_DEADLINE_MS);
  const points = (kind, from) => window.since((line) => line.startsWith(`${kind} `), from)
    .map((line) => line.split(' ').slice(1).map(Number));
  return {
    id: Number(window.lines[ready].split(' ')[1]),
    mark: () => window.lines.length,
    presses: (from = 0) => points('press', from),
    enters: (from = 0) => points('enter', from),
    close: () => window.stop(),
  };
}

// The desktop with the practice table in Chromium, its window at (0, 0) and
// the page at 824 x 588, the cursor at REST_POINT.
export async function openTable(t, game) {
  const env = startDesktop(t);
  const desktop = await openWindow(t, env, '1280x1024+0+0', ['--desktop', '--title', 'desktop']);
  const site = await startSite();
  t.after(() => site.close());
  const url = `${site.base}/games/canasta?${tableQuery(game)}`;
  const browser = Number(desktopScript('browser', [url, '--size', '824x588'], env).trim());
  await site.control.connected(BROWSER_DEADLINE_MS);
  const window = xdotool(['search', '--onlyvisible', '--pid', String(browser)], env).split('\n')[0];
  xdotool(['mousemove', '--sync', String(REST_POINT.x), String(REST_POINT.y)], env);
  return {
    env,
    site,
    url,
    browser,
    window,
    desktop,
    xdotool: (...args) => xdotool(args, env),
    activeWindow: () => Number(xdotool(['getactivewindow'], env)),
    journal: async () => (await site.control.send({ do: 'state' }, BROWSER_DEADLINE_MS)).journal,
    state: () => site.control.send({ do: 'state' }, BROWSER_DEADLINE_MS),
    metrics: () => site.control.send({ do: 'metrics' }, BROWSER_DEADLINE_MS),
  };
}

// Ends the X server under the session, by its recorded process id, as a
// crash of the display would.
export function killXServer(env) {
  const [pid, name] = readFileSync(path.join(env.TOVEL_DESKTOP_STATE, 'pids'), 'utf8').split('\n')[0].split(' ');
  assert.equal(name, 'Xvfb', 'the session recorded its X server first');
  assert.equal(readFileSync(`/proc/${pid}/comm`, 'utf8').trim(), 'Xvfb', `process ${pid} is still the X server`);
  process.kill(Number(pid), 'SIGKILL');
}

// Waits until `probe` gives what `done` accepts, and asserts that it did.
export async function eventually(probe, done, deadlineMs, what) {
  const value = await pollUntil(probe, done, deadlineMs, 100);
  assert.ok(done(value), `${what}: last seen ${JSON.stringify(value)}`);
  return value;
}
