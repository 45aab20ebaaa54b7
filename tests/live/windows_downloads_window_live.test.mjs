// The program a person starts, from each download, in a Wine prefix of the
// test's own. canasta-tovel.exe shows its window (found on the X side by its
// title, and owned by the process the test started), saves its settings on
// the options dialog's OK and is stopped by its process id. Installed, it
// keeps them in %APPDATA% and the silent uninstall takes its whole folder
// away and leaves them; unpacked from the zip, it keeps them beside itself.
// Registered only for a build that has the window (tests/live_windows).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { setTimeout as delay } from 'node:timers/promises';
import { pollUntil, startDesktop } from './live_session.mjs';
import { watchProcess } from './watched_process.mjs';
import {
  PORTABLE_ZIP, SETUP_EXE, UNINSTALL_KEY, VERSION, WINDOW_EXE,
  installPrefix, installSilently, linuxPath, uninstallSilently, windowsFolder,
} from './windows_install.mjs';

const run = promisify(execFile);
const TITLE = 'Canasta Tovel 4.6 - Web version';
const WINDOW_DEADLINE_MS = 60000;
const STOP_DEADLINE_MS = 15000;
const SETTINGS = 'Tollivant.ini';

// The X windows titled exactly `title`, each with the process id Wine gives
// it (_NET_WM_PID).
async function windowsTitled(env, title) {
  const pattern = `^${title.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`;
  let stdout;
  try {
    ({ stdout } = await run('xdotool', ['search', '--onlyvisible', '--name', pattern], { env, timeout: 10000 }));
  } catch (error) {
    if (error.code === 1) return [];
    throw error;
  }
  const windows = [];
  for (const id of stdout.split('\n').filter(Boolean)) {
    const { stdout: pid } = await run('xdotool', ['getwindowpid', id], { env, timeout: 10000 }).catch(() => ({ stdout: '' }));
    windows.push({ id, pid: Number.parseInt(pid, 10) });
  }
  return windows;
}

async function windowOf(env, program, title) {
  const found = await pollUntil(() => windowsTitled(env, title),
    (windows) => windows.some((w) => w.pid === program.pid), WINDOW_DEADLINE_MS, 300);
  const window = found.find((w) => w.pid === program.pid);
  assert.ok(window, `no window "${title}" of process ${program.pid} within ${WINDOW_DEADLINE_MS} ms: `
    + `${JSON.stringify(found)}\n${program.transcript()}`);
  return window;
}

// Starts canasta-tovel.exe (a Windows path) and waits for its window.
async function startWindow(t, env, exe) {
  const program = watchProcess(t, 'wine', [exe], env);
  return { program, window: await windowOf(env, program, TITLE) };
}

// Options > Program options, then OK, from the keyboard as a person would.
async function saveOptions(desktop, env, { program, window }) {
  await run('xdotool', ['windowactivate', '--sync', window.id], { env: desktop, timeout: 10000 });
  for (const key of ['F10', 'Down', 'Return']) {
    await run('xdotool', ['key', key], { env: desktop, timeout: 10000 });
    await delay(300);
  }
  await windowOf(env, program, 'Program options');
  await run('xdotool', ['key', 'Return'], { env: desktop, timeout: 10000 });
}

// Waits until the settings file appears in one of `places` and answers which.
async function savedIn(places) {
  const found = await pollUntil(() => places.filter((file) => existsSync(file)), (files) => files.length > 0,
    WINDOW_DEADLINE_MS, 300);
  for (const file of found) assert.match(readFileSync(file, 'latin1'), /PlaySpeed:=/, file);
  return found;
}

// Stopped as the test started it: by its process id.
async function stopWindow(env, { program }) {
  program.stop();
  // An unreferenced timer: a pending one would hold the test's process.
  const stopped = await Promise.race([program.exited, delay(STOP_DEADLINE_MS, null, { ref: false })]);
  assert.ok(stopped, `process ${program.pid} still runs ${STOP_DEADLINE_MS} ms after SIGTERM`);
  const left = await pollUntil(() => windowsTitled(env, TITLE), (found) => found.length === 0, STOP_DEADLINE_MS);
  assert.deepEqual(left, [], 'its window went with it');
}

test('the installed canasta-tovel.exe shows its window and keeps its settings in %APPDATA%; the uninstall takes its folder away',
  { timeout: 240000 }, async (t) => {
    assert.ok(existsSync(SETUP_EXE), `no ${SETUP_EXE}: cmake --build --preset windows --target package`);
    const desktop = startDesktop(t);
    const { prefix, env } = await installPrefix(t, desktop);
    const { key, windowsDir, dir } = await installSilently(env, prefix);

    const started = await startWindow(t, env, `${windowsDir}\\${WINDOW_EXE.replace('/', '\\')}`);
    await saveOptions(desktop, env, started);
    const inAppData = linuxPath(prefix, `${await windowsFolder(env, 'APPDATA')}\\canasta-tovel\\${SETTINGS}`);
    assert.deepEqual(await savedIn([inAppData, path.join(dir, 'bin', SETTINGS)]), [inAppData]);
    await stopWindow(env, started);

    // Nothing the program wrote stays behind in its folder.
    assert.equal(await uninstallSilently(env, key.QuietUninstallString.value), null, `${UNINSTALL_KEY} is still there`);
    assert.ok(!existsSync(dir), `${dir} is still there`);
    assert.ok(existsSync(inAppData), 'the uninstall took the settings');
  });

test('canasta-tovel.exe unpacked from the portable zip keeps its settings beside itself',
  { timeout: 240000 }, async (t) => {
    assert.ok(existsSync(PORTABLE_ZIP), `no ${PORTABLE_ZIP}: cmake --build --preset windows --target package`);
    const desktop = startDesktop(t);
    const { prefix, env } = await installPrefix(t, desktop);
    const unpackedTo = linuxPath(prefix, 'C:\\Portable');
    mkdirSync(unpackedTo);
    await run('cmake', ['-E', 'tar', 'xf', PORTABLE_ZIP], { cwd: unpackedTo, timeout: 60000 });
    const bin = `C:\\Portable\\canasta-tovel-${VERSION}-win64\\bin`;

    const started = await startWindow(t, env, `${bin}\\canasta-tovel.exe`);
    await saveOptions(desktop, env, started);
    const beside = linuxPath(prefix, `${bin}\\${SETTINGS}`);
    const inAppData = linuxPath(prefix, `${await windowsFolder(env, 'APPDATA')}\\canasta-tovel\\${SETTINGS}`);
    assert.deepEqual(await savedIn([inAppData, beside]), [beside]);
    await stopWindow(env, started);
  });
