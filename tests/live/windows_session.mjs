// What the Windows live tests share: the test mirror (scripts/windows/mirror)
// showing a page of the practice site in a Win32 window under Wine, with a
// Wine prefix of its own that the programs under test then share, and
// Windows programs run in that prefix.
import { execFile, execFileSync, spawn } from 'node:child_process';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { promisify } from 'node:util';
import { ROOT, sleep } from './live_session.mjs';
import { watchProcess } from './watched_process.mjs';

const MIRROR = path.join(ROOT, 'scripts/windows/mirror');
export const MIRROR_EXE = process.env.TOVEL_MIRROR_EXE
  ?? path.join(ROOT, 'build/windows/tools/windows-mirror/tovel-mirror.exe');
export const PROBE = process.env.TOVEL_MIRROR_PROBE ?? path.join(path.dirname(MIRROR_EXE), 'tovel-mirror-probe.exe');
// A fresh Wine prefix alone takes 8-12 s on an idle machine.
export const START_DEADLINE_MS = 150000;

export function wineEnv(env, prefix) {
  return { ...env, WINEPREFIX: prefix, WINEDEBUG: '-all', WINEARCH: 'win64', WINEDLLOVERRIDES: 'mscoree,mshtml=' };
}

// A Wine prefix of the test's own, for a mirror that must not take the
// programs under test with it when it stops: its wineserver is ended and its
// folder removed after the test. Wine fills it on first use.
export function testPrefix(t, env) {
  const prefix = mkdtempSync(path.join(tmpdir(), 'tovel-test-wine.'));
  t.after(() => {
    try {
      execFileSync('wineserver', ['-k'], { env: wineEnv(env, prefix), stdio: 'ignore', timeout: 15000 });
    } catch {
      // No wineserver left to end.
    }
    rmSync(prefix, { recursive: true, force: true });
  });
  return prefix;
}

// Starts the mirror on the test's desktop. Without `prefix` it makes a
// prefix of its own and, when it stops, ends everything running there and
// removes it. Resolves once it prints its window:
// { child, exited, lines, stats, prefix, window, stop }.
export async function startMirror(t, env, url, size, prefix = null) {
  const mirrorEnv = { ...env };
  delete mirrorEnv.WINEPREFIX;
  if (prefix) Object.assign(mirrorEnv, wineEnv({}, prefix));
  const child = spawn(MIRROR, ['--url', url, '--exe', MIRROR_EXE, '--size', `${size.width}x${size.height}`, '--stats', '1'], {
    env: mirrorEnv, stdio: ['ignore', 'pipe', 'inherit'],
  });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const stop = async () => {
    child.kill('SIGTERM');
    const late = await Promise.race([exited, sleep(30000).then(() => 'late')]);
    if (late === 'late') child.kill('SIGKILL');
    return exited;
  };
  t.after(stop);
  const mirror = { child, exited, stop, lines: [], stats: [] };
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no window within ${START_DEADLINE_MS} ms`)), START_DEADLINE_MS);
    exited.then(({ code, signal }) => reject(new Error(`the mirror ended (${code ?? signal}) before it showed the page`)));
    createInterface({ input: child.stdout }).on('line', (line) => {
      mirror.lines.push(line);
      const [key, value] = [line.slice(0, line.indexOf(':')), line.slice(line.indexOf(':') + 1).trim()];
      if (key === 'wineprefix') mirror.prefix = value;
      if (key === 'frames') mirror.stats.push({ at: Date.now(), perSecond: Number.parseFloat(value) });
      if (key === 'window') {
        mirror.window = value;
        clearTimeout(timer);
        resolve(mirror);
      }
    });
  });
}

// A Windows program from the build, run under Wine in `prefix` from a
// private copy: its settings file lives beside it, so none left beside the
// built program counts, and a rebuild meanwhile cannot pull it away.
export function startWineProgram(t, exe, args, env, prefix) {
  const folder = mkdtempSync(path.join(tmpdir(), 'tovel-wine-program-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const copy = path.join(folder, path.basename(exe));
  copyFileSync(exe, copy);
  return watchProcess(t, 'wine', [copy, ...args], wineEnv(env, prefix));
}

// Another Windows program's window over the screen rectangle given, on top
// without the focus (tovel-mirror-probe cover). `enters` and `presses` list
// what the pointer did to it.
export async function openCover(t, env, prefix, { x, y, width, height }) {
  const cover = watchProcess(t, 'wine', [PROBE, 'cover', x, y, width, height].map(String), wineEnv(env, prefix));
  await cover.waitFor((line) => line.startsWith('ready '), START_DEADLINE_MS);
  const points = (kind) => cover.since((line) => line.startsWith(`${kind} `)).map((line) => line.split(' ').slice(1).map(Number));
  return { enters: () => points('enter'), presses: () => points('press'), close: () => cover.stop(), exited: cover.exited };
}

// The Chrome-class windows a Windows program in `prefix` finds, top first,
// each with its page child (tovel-mirror-probe find).
export async function findWindows(env, prefix) {
  const { stdout } = await promisify(execFile)('wine', [PROBE, 'find'], { env: wineEnv(env, prefix), timeout: 30000 });
  return stdout.trim().split('\n').filter(Boolean).map((line) => JSON.parse(line));
}
