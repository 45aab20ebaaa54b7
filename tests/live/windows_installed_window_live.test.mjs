// The program a person starts, as the installer leaves it: installed
// silently into a Wine prefix of the test's own, canasta-tovel.exe started
// from the installed folder shows its window (found on the X side by its
// title, and owned by the process the test started), saves its settings in
// %APPDATA% on the options dialog's OK, is stopped by its process id, and
// the silent uninstall then takes the whole folder away and leaves the
// settings.
// Registered only for a build that has the window (tests/live_windows).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';
import { setTimeout as delay } from 'node:timers/promises';
import { pollUntil, startDesktop } from './live_session.mjs';
import { watchProcess } from './watched_process.mjs';
import {
  SETUP_EXE, UNINSTALL_KEY, WINDOW_EXE, installPrefix, installSilently, linuxPath, uninstallSilently, windowsFolder,
} from './windows_install.mjs';

const run = promisify(execFile);
const TITLE = 'Canasta Tovel 4.6 - Web version';
const WINDOW_DEADLINE_MS = 60000;
const STOP_DEADLINE_MS = 15000;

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

test('the installed canasta-tovel.exe shows its window and keeps its settings in %APPDATA%; the uninstall takes its folder away',
  { timeout: 240000 }, async (t) => {
    assert.ok(existsSync(SETUP_EXE), `no ${SETUP_EXE}: cmake --build --preset windows --target package`);
    const desktop = startDesktop(t);
    const { prefix, env } = await installPrefix(t, desktop);
    const { key, windowsDir, dir } = await installSilently(env, prefix);
    const exe = `${windowsDir}\\${WINDOW_EXE.replace('/', '\\')}`;

    const program = watchProcess(t, 'wine', [exe], env);
    const shown = await pollUntil(() => windowsTitled(env, TITLE),
      (found) => found.some((w) => w.pid === program.pid), WINDOW_DEADLINE_MS, 300);
    assert.ok(shown.some((w) => w.pid === program.pid),
      `no window "${TITLE}" of process ${program.pid} within ${WINDOW_DEADLINE_MS} ms: ${JSON.stringify(shown)}\n`
      + program.transcript());

    // The options dialog's OK writes the settings: for an installed program
    // into %APPDATA%, not beside it (the installer's marker says so).
    const main = shown.find((w) => w.pid === program.pid);
    await run('xdotool', ['windowactivate', '--sync', main.id], { env: desktop, timeout: 10000 });
    for (const key of ['F10', 'Down', 'Return']) {
      await run('xdotool', ['key', key], { env: desktop, timeout: 10000 });
      await delay(300);
    }
    const options = await pollUntil(() => windowsTitled(env, 'Program options'),
      (found) => found.some((w) => w.pid === program.pid), WINDOW_DEADLINE_MS, 300);
    assert.ok(options.some((w) => w.pid === program.pid), `Options > Program options opened no dialog:\n${program.transcript()}`);
    await run('xdotool', ['key', 'Return'], { env: desktop, timeout: 10000 });
    const settingsFile = linuxPath(prefix, `${await windowsFolder(env, 'APPDATA')}\\canasta-tovel\\Tollivant.ini`);
    const beside = path.join(dir, 'bin', 'Tollivant.ini');
    await pollUntil(() => existsSync(settingsFile) || existsSync(beside), Boolean, WINDOW_DEADLINE_MS, 300);
    assert.ok(!existsSync(beside), 'the settings were saved beside the installed program');
    assert.ok(existsSync(settingsFile), `OK wrote no ${settingsFile}`);
    assert.match(readFileSync(settingsFile, 'latin1'), /PlaySpeed:=/);

    // Stopped as the test started it: by its process id.
    program.stop();
    // An unreferenced timer: a pending one would hold the test's process.
    const stopped = await Promise.race([program.exited, delay(STOP_DEADLINE_MS, null, { ref: false })]);
    assert.ok(stopped, `process ${program.pid} still runs ${STOP_DEADLINE_MS} ms after SIGTERM`);
    const gone = await pollUntil(() => windowsTitled(env, TITLE), (found) => found.length === 0, STOP_DEADLINE_MS);
    assert.deepEqual(gone, [], 'its window went with it');

    // Nothing the program wrote stays behind in its folder, and its
    // settings stay where they are.
    assert.equal(await uninstallSilently(env, key.QuietUninstallString.value), null, `${UNINSTALL_KEY} is still there`);
    assert.ok(!existsSync(dir), `${dir} is still there`);
    assert.ok(existsSync(settingsFile), 'the uninstall took the settings');
  });
