// The program a person starts, played as a person plays it: canasta-tovel
// opens its window on a real desktop beside the practice table in Chromium,
// the AutoPlay button is pressed with a synthesized mouse click, and the
// window's texts (followed through --trace, since the skin paints them) must
// say "Playing..." while it plays and "Games: 1" once the game has ended,
// with auto-play switching itself off there (AlwaysPlayAgain off). The page's
// journal must agree that one game ended. Then auto-play is pressed on again
// at a new table, and closing the browser in mid-game must stop it and bring
// "Game Not Found".
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { chmodSync, copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startSite } from '../../tools/capture-references/lib/site.js';
import { ROOT, desktopScript, pollUntil, startDesktop } from './live_session.mjs';
import { findWindow, placeWindow, pressAutoPlay } from './program_window.mjs';
import { watchProcess } from './watched_process.mjs';

const PROGRAM = process.env.TOVEL_APP ?? path.join(ROOT, 'build/release/src/app/canasta-tovel');
const SCREENSHOT = process.env.TOVEL_SCREENSHOT ?? path.join(ROOT, 'build/release/tests/platform/x11_screenshot');
const OUT = process.env.TOVEL_LIVE_OUT ?? path.join(tmpdir(), 'canasta-tovel-live');

// The deadlines only bound a failure; a passing run is over much sooner.
const BROWSER_DEADLINE_MS = 90000;
const FIND_DEADLINE_MS = 120000;
const GAME_DEADLINE_MS = 10 * 60000;
const STOP_DEADLINE_MS = 30000;

// The short game of play_live: dealt from a fixed seed, to 50 points, the
// computer players at once, an interrupting dialog every third turn.
const query = (seed) => `control=1&seed=${seed}&pace=0&interrupt=3&interstitial=1&target=50`;

const SETTINGS = [
  '[SPEED]', 'PlaySpeed:=1',
  '[GENERAL]', 'MinimizeToTray:=0',
  // Without a time limit (6) the program keeps AlwaysPlayAgain as written;
  // any limit switches it on.
  '[AUTO-PLAY]', 'AlwaysPlayAgain:=0', 'PlayTime:=6',
  '[SOUND]', 'PlaySoundOnStart:=0', '',
].join('\n');

const pageState = (site) => site.control.send({ do: 'state' }, BROWSER_DEADLINE_MS);

test('canasta-tovel plays a game after a click on AutoPlay and stops when the browser goes',
  { timeout: GAME_DEADLINE_MS + FIND_DEADLINE_MS + 4 * BROWSER_DEADLINE_MS + 2 * STOP_DEADLINE_MS }, async (t) => {
    const started = Date.now();
    const env = startDesktop(t);
    // A private copy of the program: its settings file lives beside it, and
    // a rebuild meanwhile cannot pull it away.
    const folder = mkdtempSync(path.join(tmpdir(), 'canasta-tovel-live-'));
    t.after(() => rmSync(folder, { recursive: true, force: true }));
    const program = path.join(folder, 'canasta-tovel');
    copyFileSync(PROGRAM, program);
    chmodSync(program, 0o755);
    writeFileSync(path.join(folder, 'Tollivant.ini'), SETTINGS);
    mkdirSync(OUT, { recursive: true });
    const site = await startSite();
    t.after(() => site.close());

    // As the user guide has it: the lobby first, where the assistant learns
    // where the site draws its pages, then the program.
    const browser = Number(desktopScript('browser', [`${site.base}/?${query(12)}`, '--size', '824x588'], env).trim());
    await site.control.connected(BROWSER_DEADLINE_MS);
    const app = watchProcess(t, program, ['--trace'], { ...env, QT_QPA_PLATFORM: 'xcb' });
    t.after(() => writeFileSync(path.join(OUT, 'trace.log'), `${app.transcript()}\n`));
    const window = await findWindow(app.pid, env);
    await placeWindow(window, env);
    await app.waitFor('text 0: Monitoring game...', FIND_DEADLINE_MS);

    // A second start on the same desktop ends at once and says so: two
    // assistants would both play this table.
    const second = spawnSync(program, [], { env: { ...env, QT_QPA_PLATFORM: 'xcb' }, timeout: STOP_DEADLINE_MS });
    assert.equal(second.status, 0, `the second copy ended by itself: ${second.signal ?? ''} ${second.stderr}`);
    assert.match(second.stderr.toString(), /already running on this desktop; its window was brought to the front/);
    assert.equal(app.lines.filter((l) => l.startsWith('text 0: ')).at(-1), 'text 0: Monitoring game...',
      'the first copy runs on');

    // The person presses AutoPlay and opens a table.
    pressAutoPlay(window, env);
    const on = await app.waitFor('auto-play: on', STOP_DEADLINE_MS);
    await site.navigate(`/games/canasta?${query(12)}`);
    const playing = await app.waitFor('text 0: Playing...', STOP_DEADLINE_MS, on);

    const counted = await app.waitFor('text 2: Games: 1', GAME_DEADLINE_MS, playing);
    const off = await app.waitFor('auto-play: off', STOP_DEADLINE_MS, counted);
    assert.deepEqual(app.lines.slice(on, counted).filter((l) => l.startsWith('auto-play:')), ['auto-play: on'],
      'auto-play stayed on until the game ended');
    const gameMs = Date.now() - started;
    await app.waitFor('text 0: Monitoring game...', STOP_DEADLINE_MS, off);
    execFileSync(SCREENSHOT, [path.join(OUT, 'end-of-game.png')], { env });
    const ended = await pollUntil(() => pageState(site), (s) => s?.journal?.games?.length === 1, BROWSER_DEADLINE_MS);
    assert.equal(ended?.journal?.games?.length, 1, `one game ended on the page: ${JSON.stringify(ended?.journal)}`);
    assert.deepEqual(ended.journal.refused, [], 'no request of the person\'s seat was refused');
    // The win count is printed only when it changes: the last one stands.
    const wins = app.lines.filter((line) => line.startsWith('text 4: ')).at(-1);
    assert.equal(wins, `text 4: Wins: ${ended.journal.games[0].won ? 1 : 0}`,
      `the window counts the game as the page ended it: ${JSON.stringify(ended.journal.games[0])}`);

    // A new table, auto-play on again, and the browser closed while the
    // assistant is at work there.
    await site.navigate(`/games/canasta?${query(13)}`);
    const before = ended.journal.presses;
    pressAutoPlay(window, env);
    const again = await app.waitFor('auto-play: on', STOP_DEADLINE_MS, off);
    await app.waitFor('text 0: Playing...', STOP_DEADLINE_MS, again);
    const pressed = await pollUntil(() => pageState(site), (s) => s?.journal?.presses > before, FIND_DEADLINE_MS);
    assert.ok(pressed?.journal?.presses > before, 'the assistant pressed on the new table');
    process.kill(browser, 'SIGTERM');
    const stopped = await app.waitFor('auto-play: off', STOP_DEADLINE_MS, again);
    await app.waitFor('text 0: Game Not Found', STOP_DEADLINE_MS, stopped);
    app.stop();
    t.diagnostic(`one game took ${Math.round(gameMs / 1000)} s from the desktop's start, the whole run ${Math.round((Date.now() - started) / 1000)} s`);
  });
