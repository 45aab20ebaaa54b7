// The assistant on a Wayland desktop: sway with Xwayland on a headless
// output, the session's programs run as one unprivileged user
// (wayland_session.mjs).
//
// A Chromium started under XWayland (--ozone-platform=x11) is an X client:
// tovel-play finds it, reads it from the window's own pixels (Xwayland
// keeps no picture of the screen, so the root window reads black) and plays
// a whole game, judged by the page's journal as in play_live.test.mjs.
// Meanwhile a popup over part of the stock, which the capture no longer
// shows, still never receives a press.
//
// A Chromium drawing through Wayland has no X window at all: tovel-play
// cannot find it and says why, whether the browser was asked for Wayland
// or chose it from the session, as it does when started from the desktop.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, copyFileSync, mkdtempSync } from 'node:fs';
import path from 'node:path';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { ROOT, pollUntil } from './live_session.mjs';
import { watchProcess } from './watched_process.mjs';
import { missingPrograms, screenshot, startAsUser, startSway } from './wayland_session.mjs';

const PLAY = process.env.TOVEL_PLAY ?? path.join(ROOT, 'build/release/tools/play/tovel-play');
const LIVE_WINDOW = process.env.TOVEL_LIVE_WINDOW ?? path.join(ROOT, 'build/release/tests/live/live_window');
const OUT = process.env.TOVEL_LIVE_OUT ?? path.join(ROOT, 'build/release/tests/live/wayland_live');
// The deadlines only bound a failure; a passing run is over much sooner
// (the game takes under a minute at speed 1).
const BROWSER_DEADLINE_MS = 60000;
const GAME_DEADLINE_MS = 150000;
const FIND_WAIT_S = 8;
// The hint display's note, as tovel-play prints it.
const OUT_OF_REACH = 'note: Chromium runs as a Wayland window, which the assistant cannot see. Start it with '
  + '--ozone-platform=x11 (see the user guide).';
// A short game with interrupting dialogs and the page between games.
const QUERY = 'control=1&seed=12&pace=0&interrupt=3&interstitial=1&target=50';

const isAction = (line) => line.startsWith('action: ');

// Skips loudly: ctest reports the test as skipped (SKIP_REGULAR_EXPRESSION),
// never as passed.
function skipWithoutSession(t) {
  const missing = missingPrograms();
  if (missing.length === 0) return false;
  t.skip(`TOVEL-LIVE-SKIPPED: ${missing.join(', ')} not installed (scripts/setup installs them)`);
  return true;
}

// Chromium as scripts/desktop/browser starts it, on the platform `flags` ask for.
function startBrowser(t, session, url, flags, name) {
  const profile = path.join(session.folder, 'home', `profile-${name}`);
  return startAsUser(t, session, 'chromium', [
    ...flags, '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-default-browser-check', '--disable-features=Translate,MediaRouter', '--password-store=basic',
    '--force-device-scale-factor=1', '--test-type', '--window-size=824,588', `--user-data-dir=${profile}`,
    `--app=${url}`,
  ], `chromium-${name}.log`);
}

// A program of the session run to its end as the session's user; stdout.
function runInSession(session, program, args) {
  const [command, commandArgs] = session.run(program, args);
  return execFileSync(command, commandArgs, { env: session.env, timeout: 30000, stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().trim();
}

// The X windows of a process (empty when it has none).
function xWindowsOf(session, pid) {
  try {
    return runInSession(session, 'xdotool', ['search', '--onlyvisible', '--pid', String(pid)]).split('\n').filter(Boolean);
  } catch {
    return [];  // xdotool fails when nothing matches
  }
}

// Where the window's pixels start on the screen.
function windowOrigin(session, window) {
  const info = runInSession(session, 'xwininfo', ['-id', window]);
  const value = (label) => Number(info.match(new RegExp(`${label}:\\s*(-?\\d+)`))[1]);
  return { x: value('Absolute upper-left X'), y: value('Absolute upper-left Y') };
}

// tovel-play from a copy of the session's user, its settings file beside it.
function startPlayer(t, session, args) {
  const folder = mkdtempSync(path.join(session.folder, 'player-'));
  chmodSync(folder, 0o755);
  const program = path.join(folder, 'tovel-play');
  copyFileSync(PLAY, program);
  chmodSync(program, 0o755);
  session.own(folder);
  session.own(program);
  const player = watchProcess(t, ...session.run(program, args), session.env);
  session.record(player.pid);
  return player;
}

async function within(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what}: not within ${ms} ms`)), ms); });
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

test('under XWayland: Chromium is read from its own window and a whole game is played; a popup over the page '
  + 'gets no press', { timeout: GAME_DEADLINE_MS + 3 * BROWSER_DEADLINE_MS }, async (t) => {
  if (skipWithoutSession(t)) return;
  const started = Date.now();
  const session = await startSway(t);
  const site = await startSite();
  t.after(() => site.close());
  const browser = startBrowser(t, session, `${site.base}/?${QUERY}`, ['--ozone-platform=x11'], 'x11');
  await site.control.connected(BROWSER_DEADLINE_MS);
  const windows = await pollUntil(() => xWindowsOf(session, browser.pid), (list) => list.length > 0, BROWSER_DEADLINE_MS);
  assert.ok(windows.length > 0, `Chromium under XWayland has an X window:\n${browser.log().slice(-2000)}`);
  const origin = windowOrigin(session, windows[0]);
  t.diagnostic(`the browser's page starts at (${origin.x}, ${origin.y}) on sway's output`);

  // As in play_live: the visit starts in the lobby, the person opens a
  // table once auto-play is on.
  const player = startPlayer(t, session, ['--games', '1', '--speed', '1', '--wait', '60']);
  await player.waitFor('auto-play: on', BROWSER_DEADLINE_MS);
  await site.navigate(`/games/canasta?${QUERY}`);

  // Over the right part of the stock (its click area is x 284..338,
  // y 222..255 of the page): four in five stock draws aim there, and a
  // short game has about five draws, so the popup is entered in every run.
  const cover = watchProcess(t, ...session.run(LIVE_WINDOW, [`56x48+${origin.x + 295}+${origin.y + 216}`, '--popup']),
    session.env);
  session.record(cover.pid);
  await cover.waitFor((line) => line.startsWith('ready '), BROWSER_DEADLINE_MS);

  const shotAfter = (await player.waitFor(isAction, GAME_DEADLINE_MS)) + 1;
  await player.waitFor(isAction, GAME_DEADLINE_MS, shotAfter + 4);
  const shot = path.join(OUT, 'sway_xwayland_game.png');
  screenshot(session, shot);
  t.diagnostic(`screenshot of sway's output during the game: ${shot}`);

  const { code, signal } = await within(player.exited, GAME_DEADLINE_MS, 'the game\'s end').catch((error) => {
    player.stop();
    throw new Error(`${error.message}:\n${player.transcript().slice(-3000)}`);
  });
  const transcript = player.transcript().slice(-3000);
  assert.equal(code, 0, `tovel-play ended with ${code ?? signal}:\n${transcript}`);
  const counts = player.lines.filter((line) => line.startsWith('Games: ')).at(-1) ?? '';
  assert.match(counts, /^Games: 1 {2}Wins: \d+$/, `it counted the game:\n${transcript}`);
  assert.deepEqual(player.since(OUT_OF_REACH), [], 'a browser under XWayland is within reach');

  const { journal } = await site.control.send({ do: 'state' }, BROWSER_DEADLINE_MS);
  assert.equal(journal.games.length, 1, `the game ended on the page: ${JSON.stringify(journal.games)}`);
  assert.ok(journal.melds > 0, 'the person\'s side laid down melds');
  assert.deepEqual(journal.refused, [], 'no request of the person\'s seat was refused');
  assert.equal(journal.presses, player.since(isAction).length, 'every press the assistant made reached the page');

  const enters = cover.since((line) => line.startsWith('enter ')).length;
  const draws = player.since('action: button 11').length;
  t.diagnostic(`the popup was entered ${enters} times, the stock drawn ${draws} times; the test took `
    + `${Math.round((Date.now() - started) / 1000)} s`);
  assert.ok(enters > 0, 'clicks were aimed under the popup');
  assert.deepEqual(cover.since((line) => line.startsWith('press ')), [], 'no press on the popup');
});

test('a Chromium drawing through Wayland is out of reach, and tovel-play says so', {
  timeout: 4 * BROWSER_DEADLINE_MS,
}, async (t) => {
  if (skipWithoutSession(t)) return;
  const session = await startSway(t);
  const site = await startSite();
  t.after(() => site.close());
  // Asked for, and chosen by the browser itself from XDG_SESSION_TYPE, as
  // when a person starts it from a Wayland desktop.
  const cases = [
    { name: 'asked for', flags: ['--ozone-platform=wayland'] },
    { name: 'chosen from the session', flags: [] },
  ];
  for (const [i, c] of cases.entries()) {
    const connected = site.control.nextConnection(BROWSER_DEADLINE_MS);
    const browser = startBrowser(t, session, `${site.base}/games/canasta?${QUERY}`, c.flags, `wayland-${i}`);
    await connected;
    assert.deepEqual(xWindowsOf(session, browser.pid), [], `${c.name}: the browser has no X window`);

    const player = startPlayer(t, session, ['--wait', String(FIND_WAIT_S)]);
    const { code } = await within(player.exited, BROWSER_DEADLINE_MS, `${c.name}: tovel-play's end`);
    const transcript = player.transcript();
    assert.equal(code, 1, `${c.name}: no game found:\n${transcript}`);
    // Before the browser's processes show it may say only that no game is
    // in sight; once it tells why, it stays with that.
    const notes = player.since((line) => line.startsWith('note: '));
    assert.equal(notes.at(-1), OUT_OF_REACH, `${c.name}: the reason:\n${transcript}`);
    assert.equal(notes.filter((line) => line === OUT_OF_REACH).length, 1, `${c.name}: said once:\n${transcript}`);
    assert.match(player.errors(), new RegExp(`no game window found within ${FIND_WAIT_S} s; a browser runs as a native `
      + 'Wayland client'), `${c.name}: the reason in the failure:\n${transcript}`);
    await browser.stop();
  }
});
