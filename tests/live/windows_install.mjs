// What the installer's live tests share: the two downloads the windows
// preset's `package` target makes, a Wine prefix of the test's own to
// install into (never the user's), and what a person or the system's list
// of programs sees there: the files, the registry and the Start menu.
import { execFile, spawn } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { ROOT, pollUntil } from './live_session.mjs';
import { testPrefix, wineEnv } from './windows_session.mjs';

const run = promisify(execFile);

export const VERSION = process.env.TOVEL_VERSION;
const BUILD = path.join(ROOT, 'build/windows');
export const SETUP_EXE = process.env.TOVEL_SETUP_EXE ?? path.join(BUILD, `canasta-tovel-${VERSION}-win64-setup.exe`);
export const PORTABLE_ZIP = process.env.TOVEL_PORTABLE_ZIP ?? path.join(BUILD, `canasta-tovel-${VERSION}-win64.zip`);
export const UNINSTALL_KEY = 'HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\canasta-tovel';
export const MARKER = 'bin/installed-by-setup.txt';
export const UNINSTALLER = 'uninstall.exe';
export const WINDOW_EXE = 'bin/canasta-tovel.exe';
// The silent uninstaller hands over to a copy of itself and returns at once;
// that copy is done in well under a second here.
export const UNINSTALL_DEADLINE_MS = 60000;

// A prefix of the test's own, made and served by one wineserver for the
// test; the prefix and its server go when the test ends. Wine's menu
// builder stays off: it would copy Start menu entries into the user's
// own desktop menu, outside the prefix.
export async function installPrefix(t, desktopEnv) {
  const prefix = testPrefix(t, desktopEnv);
  const env = { ...wineEnv(desktopEnv, prefix), WINEDLLOVERRIDES: 'mscoree,mshtml=;winemenubuilder.exe=d' };
  await runDetached('wineboot', ['--init'], env, 120000);
  await runDetached('wineserver', ['-w'], env, 60000);
  await runDetached('wineserver', ['-p'], env, 10000);
  // Wine's own services start with the first program a server sees, and
  // stay: they start here, without our pipes, so that a later program's
  // output ends when that program does.
  await runDetached('wine', ['cmd', '/c', 'exit'], env, 60000);
  return { prefix, env };
}

// Runs a program that may leave a daemon behind (wineserver, Wine's
// services) with no pipes for it to inherit, and waits for the program
// itself; it is killed after `timeout` ms.
function runDetached(program, args, env, timeout) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { env, stdio: 'ignore' });
    const timer = setTimeout(() => child.kill('SIGKILL'), timeout);
    child.on('error', reject);
    child.on('exit', (code, signal) => {
      clearTimeout(timer);
      if (code === 0) resolve();
      else reject(new Error(`${program} ${args.join(' ')} ended with ${code ?? signal}`));
    });
  });
}

export async function wine(env, args, timeout = 60000) {
  return run('wine', args, { env, timeout });
}

// A Windows folder variable of the prefix's user, e.g. APPDATA.
export async function windowsFolder(env, name) {
  const { stdout } = await wine(env, ['cmd', '/c', `echo %${name}%`]);
  return stdout.trim();
}

// Where a C:\ path of the prefix lies on the Linux side.
export function linuxPath(prefix, windowsPath) {
  if (!/^C:\\/i.test(windowsPath)) throw new Error(`not on drive C: ${windowsPath}`);
  return path.join(prefix, 'drive_c', ...windowsPath.slice(3).split('\\').filter(Boolean));
}

// The values of a registry key as `reg query` prints them
// ({ name: { type, value } }), or null when there is no such key.
export async function registryKey(env, key) {
  let stdout;
  try {
    ({ stdout } = await wine(env, ['reg', 'query', key]));
  } catch (error) {
    if (error.code === 1) return null;
    throw error;
  }
  const values = {};
  for (const line of stdout.split(/\r?\n/)) {
    const match = /^\s+(\S+)\s+(REG_\w+)\s+(.*)$/.exec(line);
    if (match) values[match[1]] = { type: match[2], value: match[3] };
  }
  return values;
}

// Every file below `folder`, as paths relative to it with '/'.
export function filesBelow(folder) {
  return readdirSync(folder, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => path.relative(folder, path.join(entry.path, entry.name)).split(path.sep).join('/'))
    .sort();
}

// The portable zip unpacked into a scratch folder: { root, files }, `root`
// being the one folder the zip holds.
export async function unpackZip(t) {
  const scratch = mkdtempSync(path.join(tmpdir(), 'tovel-zip-'));
  t.after(() => rmSync(scratch, { recursive: true, force: true }));
  await run('cmake', ['-E', 'tar', 'xf', PORTABLE_ZIP], { cwd: scratch, timeout: 60000 });
  const top = readdirSync(scratch);
  return { top, root: path.join(scratch, top[0] ?? ''), files: top.length === 1 ? filesBelow(path.join(scratch, top[0])) : [] };
}

// Runs the installer silently; answers where it installed, as the system's
// list of programs has it.
export async function installSilently(env, prefix) {
  await wine(env, [SETUP_EXE, '/S'], 120000);
  const key = await registryKey(env, UNINSTALL_KEY);
  if (!key?.InstallLocation) throw new Error(`no InstallLocation under ${UNINSTALL_KEY} after the install: ${JSON.stringify(key)}`);
  return { key, windowsDir: key.InstallLocation.value, dir: linuxPath(prefix, key.InstallLocation.value) };
}

// Runs the uninstall command the system's list of programs offers for a
// silent uninstall, and waits until the uninstaller has taken its key away,
// its last act. Answers the key as then read: null once it is gone.
export async function uninstallSilently(env, quietCommand) {
  const match = /^"([^"]+)"\s+\/S$/.exec(quietCommand);
  if (!match) throw new Error(`QuietUninstallString is not "<uninstaller>" /S: ${quietCommand}`);
  await wine(env, [match[1], '/S']);
  return pollUntil(() => registryKey(env, UNINSTALL_KEY), (key) => key === null, UNINSTALL_DEADLINE_MS, 300);
}
