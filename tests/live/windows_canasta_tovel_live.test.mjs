// The Windows window played as a person plays it, under Wine: canasta-tovel.exe
// opens beside the practice table in the test mirror, its AutoPlay button is
// pressed with a synthesized mouse click, and the window's texts (followed
// through --trace, since the skin paints them) must say "Playing..." while
// it plays and "Games: 1" once the game has ended, with auto-play switching
// itself off there. The page's journal must agree. Then the mirror is
// closed, and the window must say "Game Not Found".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { ROOT, pollUntil, startDesktop } from './live_session.mjs';
import { CAPTION, clientOrigin, placeWindow, pressAutoPlay, xdotool } from './program_window.mjs';
import { START_DEADLINE_MS, startMirror, testPrefix, wineEnv } from './windows_session.mjs';
import { watchProcess } from './watched_process.mjs';

const PROGRAM = process.env.TOVEL_APP_EXE ?? path.join(ROOT, 'build/windows/src/win32host/canasta-tovel.exe');
const PAGE = { width: 824, height: 588 };
// Where the picture of the desktop at the game's end goes, for a person to look at.
const OUT = process.env.TOVEL_LIVE_OUT ?? path.join(tmpdir(), 'canasta-tovel-live');
const CONTROL_DEADLINE_MS = 30000;
const GAME_DEADLINE_MS = 15 * 60000;
const STOP_DEADLINE_MS = 60000;
const query = `control=1&seed=12&pace=0&interrupt=3&interstitial=1&target=50`;

const SETTINGS = [
  '[SPEED]', 'PlaySpeed:=1',
  '[GENERAL]', 'MinimizeToTray:=0', 'AlwaysOnTop:=0',
  '[AUTO-PLAY]', 'AlwaysPlayAgain:=0', 'PlayTime:=6',
  '[SOUND]', 'PlaySoundOnStart:=0', '',
].join('\r\n');

// The window by its caption: Wine's X11 windows carry no process id of the
// Windows program.
async function findWindowByCaption(env) {
  const search = () => {
    try {
      return xdotool(['search', '--onlyvisible', '--name', `^${CAPTION}$`], env).split('\n')[0] || null;
    } catch {
      return null;
    }
  };
  const window = await pollUntil(search, (id) => id !== null, START_DEADLINE_MS);
  assert.ok(window, `a window "${CAPTION}"`);
  return window;
}

test('canasta-tovel.exe plays a game after a click on AutoPlay and says when the mirror is gone',
  { timeout: GAME_DEADLINE_MS + 3 * START_DEADLINE_MS + 2 * STOP_DEADLINE_MS }, async (t) => {
    const started = Date.now();
    const env = startDesktop(t);
    const site = await startSite();
    t.after(() => site.close());
    // A prefix of the test's own, shared by the mirror and the program, so
    // that closing the mirror leaves the program running.
    const prefix = testPrefix(t, env);
    const mirror = await startMirror(t, env, `${site.base}/?${query}`, PAGE, prefix);
    await site.control.connected(CONTROL_DEADLINE_MS);

    // A private copy: its settings file lives beside it.
    const folder = mkdtempSync(path.join(tmpdir(), 'tovel-wine-window-'));
    t.after(() => rmSync(folder, { recursive: true, force: true }));
    const program = path.join(folder, 'canasta-tovel.exe');
    copyFileSync(PROGRAM, program);
    writeFileSync(path.join(folder, 'Tollivant.ini'), SETTINGS);
    const app = watchProcess(t, 'wine', [program, '--trace'], wineEnv(env, prefix));
    await app.waitFor('text 2: Games: 0', START_DEADLINE_MS);
    const window = await findWindowByCaption(env);
    await placeWindow(window, env);
    const client = clientOrigin(window, env);
    t.diagnostic(`the window's client area with its menu bar: ${JSON.stringify(client)}`);
    await app.waitFor('text 0: Monitoring game...', START_DEADLINE_MS);

    pressAutoPlay(window, env);
    const on = await app.waitFor('auto-play: on', STOP_DEADLINE_MS);
    await site.navigate(`/games/canasta?${query}`);
    const playing = await app.waitFor('text 0: Playing...', STOP_DEADLINE_MS, on);
    const counted = await app.waitFor('text 2: Games: 1', GAME_DEADLINE_MS, playing);
    const off = await app.waitFor('auto-play: off', STOP_DEADLINE_MS, counted);
    assert.deepEqual(app.lines.slice(on, counted).filter((l) => l.startsWith('auto-play:')), ['auto-play: on'],
      'auto-play stayed on until the game ended');
    const gameSeconds = Math.round((Date.now() - started) / 1000);
    mkdirSync(OUT, { recursive: true });
    execFileSync('ffmpeg', ['-loglevel', 'error', '-y', '-f', 'x11grab', '-video_size', '1280x1024', '-i', env.DISPLAY,
      '-frames:v', '1', path.join(OUT, 'windows-end-of-game.png')], { env, timeout: CONTROL_DEADLINE_MS });

    const ended = await pollUntil(() => site.control.send({ do: 'state' }, CONTROL_DEADLINE_MS),
      (s) => s?.journal?.games?.length === 1, CONTROL_DEADLINE_MS);
    assert.equal(ended?.journal?.games?.length, 1, `one game ended on the page: ${JSON.stringify(ended?.journal)}`);
    assert.deepEqual(ended.journal.refused, [], 'no request of the person\'s seat was refused');
    const wins = app.lines.filter((line) => line.startsWith('text 4: ')).at(-1);
    assert.equal(wins, `text 4: Wins: ${ended.journal.games[0].won ? 1 : 0}`,
      `the window counts the game as the page ended it: ${JSON.stringify(ended.journal.games[0])}`);

    await mirror.stop();
    await app.waitFor('text 0: Game Not Found', STOP_DEADLINE_MS, off);
    app.stop();
    t.diagnostic(`the game took ${gameSeconds} s from the desktop's start`);
  });
