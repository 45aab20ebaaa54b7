// A private Wayland desktop for the live tests: sway on a headless output
// with Xwayland, as a person's Wayland session is, and the programs of the
// session (browser, assistant, screenshots) run as one unprivileged user
// with a runtime folder of its own. sway refuses to run as root, and
// Xwayland accepts only its own user's clients, so when the test runs as
// root everything of the session runs as `nobody` through setpriv.
//
// Everything started is recorded by process id and stopped by it after the
// test, sway before its Xwayland (an Xwayland that ends first is restarted
// by sway); a watchdog does the same should the test process die first.
import { execFileSync, spawn } from 'node:child_process';
import { appendFileSync, chmodSync, chownSync, closeSync, existsSync, mkdirSync, mkdtempSync, openSync, readFileSync,
  readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pollUntil } from './live_session.mjs';

// The Debian packages of the session (installed by scripts/setup) and the
// programs the test needs from them.
export const SESSION_PROGRAMS = ['sway', 'Xwayland', 'grim', 'setpriv', 'xdotool', 'xprop', 'xwininfo', 'chromium'];
const START_DEADLINE_MS = 30000;
const STOP_GRACE_MS = 5000;

const has = (program) => {
  try {
    execFileSync('sh', ['-c', `command -v ${program}`], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
};
export const missingPrograms = () => SESSION_PROGRAMS.filter((program) => !has(program));

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

// Every process, with its parent, program name and command line; those
// that end meanwhile are left out.
function processes() {
  const out = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      out.push({
        pid: Number(name),
        parent: Number(stat.slice(close + 2).split(' ')[1]),
        comm: stat.slice(stat.indexOf('(') + 1, close),
        args: readFileSync(`/proc/${name}/cmdline`, 'utf8').split('\0'),
      });
    } catch {
      // ended meanwhile
    }
  }
  return out;
}

const childrenOf = (parent) => processes().filter((p) => p.parent === parent);

// `pid` and every process below it, parents first.
export function processTree(pid) {
  const tree = [pid];
  for (let i = 0; i < tree.length; ++i) tree.push(...childrenOf(tree[i]).map((child) => child.pid));
  return tree;
}

// Ends `pid` with SIGTERM, waits for it, then kills with SIGKILL whatever of
// `tree` (the process ids it had below it) is left.
export async function stopTree(pid, tree = [pid]) {
  if (alive(pid)) process.kill(pid, 'SIGTERM');
  await pollUntil(() => alive(pid), (up) => !up, STOP_GRACE_MS, 50);
  for (const p of tree) if (alive(p)) process.kill(p, 'SIGKILL');
}

function sessionUser() {
  if (process.getuid() !== 0) return null;
  const id = (flag) => Number(execFileSync('id', [flag, 'nobody']).toString().trim());
  return { uid: id('-u'), gid: id('-g') };
}

// sway on a headless 1280 x 1024 output with Xwayland started at once, its
// windows floating.
// Resolves with what the test uses of the session:
//   env            the environment of the session's programs
//   run(program, args)  [command, args] that runs a program as the session's user
//   own(path)      gives a file or folder made by the test to that user
//   folder         a folder of the session, the user's to write in
//   xwayland       the process id of Xwayland
export async function startSway(t) {
  const user = sessionUser();
  const folder = mkdtempSync('/tmp/tovel-wayland-');
  chmodSync(folder, 0o755);
  const own = (p) => { if (user) chownSync(p, user.uid, user.gid); };
  const runtime = path.join(folder, 'run');
  const home = path.join(folder, 'home');
  mkdirSync(runtime, { mode: 0o700 });
  mkdirSync(home);
  own(runtime);
  own(home);
  const pids = path.join(folder, 'pids');
  writeFileSync(pids, '');
  const record = (pid) => appendFileSync(pids, `${pid}\n`);
  const run = (program, args) => (user
    ? ['setpriv', ['--reuid', String(user.uid), '--regid', String(user.gid), '--clear-groups', '--', program, ...args]]
    : [program, args]);

  // The watchdog kills in the order recorded: sway first.
  const watchdog = spawn('sh', ['-c', `while kill -0 ${process.pid} 2>/dev/null; do sleep 1; done; `
    + `for p in $(cat '${pids}'); do kill -KILL "$p" 2>/dev/null; done; rm -rf '${folder}'`],
  { detached: true, stdio: 'ignore' });
  watchdog.unref();

  const ready = path.join(runtime, 'ready');
  const config = path.join(folder, 'sway.conf');
  writeFileSync(config, [
    'xwayland force',
    'output HEADLESS-1 mode 1280x1024',
    // Windows float at the size they ask for, as on the common Wayland
    // desktops (GNOME, KDE). sway tiles by default, and a tiled browser
    // keeps the tile's size whatever it asks: the assistant, which needs the
    // page at the game's size, is refused the resize as with any maximised
    // window.
    'for_window [class=".*"] floating enable',
    'for_window [app_id=".*"] floating enable',
    `exec sh -c 'printf "%s\\n%s\\n" "$WAYLAND_DISPLAY" "$DISPLAY" > ${ready}'`,
    '',
  ].join('\n'));
  const env = {
    PATH: process.env.PATH,
    HOME: home,
    XDG_RUNTIME_DIR: runtime,
    // What a login on a Wayland desktop sets.
    XDG_SESSION_TYPE: 'wayland',
    LANG: 'C.UTF-8',
  };
  const log = openSync(path.join(folder, 'sway.log'), 'w');
  const [command, args] = run('sway', ['-c', config]);
  const sway = spawn(command, args, {
    env: { ...env, WLR_BACKENDS: 'headless', WLR_LIBINPUT_NO_DEVICES: '1', WLR_RENDERER: 'pixman' },
    stdio: ['ignore', log, log],
  });
  closeSync(log);
  record(sway.pid);
  let xwayland = null;
  t.after(async () => {
    await stopTree(sway.pid);
    if (xwayland && alive(xwayland)) process.kill(xwayland, 'SIGKILL');
    process.kill(watchdog.pid, 'SIGKILL');
    rmSync(folder, { recursive: true, force: true });
  });

  const names = await pollUntil(() => (existsSync(ready) ? readFileSync(ready, 'utf8').split('\n') : []),
    (lines) => lines.length >= 2 && lines[0] && lines[1], START_DEADLINE_MS, 50);
  const logText = () => readFileSync(path.join(folder, 'sway.log'), 'utf8').slice(-2000);
  if (!(names[0] && names[1])) throw new Error(`sway did not start with Xwayland:\n${logText()}`);
  // sway starts Xwayland through a double fork: it is found by its display.
  const xw = await pollUntil(() => processes().find((p) => p.comm === 'Xwayland' && p.args[1] === names[1]), Boolean,
    START_DEADLINE_MS, 50);
  if (!xw) throw new Error(`no Xwayland under sway:\n${logText()}`);
  xwayland = xw.pid;
  record(xwayland);
  Object.assign(env, { WAYLAND_DISPLAY: names[0], DISPLAY: names[1] });

  // X clients are managed once sway's window manager has claimed the screen.
  const [xprop, xpropArgs] = run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']);
  const claimed = await pollUntil(() => {
    try {
      return execFileSync(xprop, xpropArgs, { env, stdio: ['ignore', 'pipe', 'ignore'] }).toString();
    } catch {
      return '';
    }
  }, (text) => text.includes('window id'), START_DEADLINE_MS, 100);
  if (!claimed.includes('window id')) throw new Error(`Xwayland is not managed by sway:\n${logText()}`);

  return { env, run, own, folder, record, xwayland, swayPid: sway.pid };
}

// Starts a program of the session as its user; it is stopped (SIGTERM, then
// SIGKILL for what is left of it and its children) after the test.
export function startAsUser(t, session, program, args, logName) {
  const log = openSync(path.join(session.folder, logName), 'w');
  const [command, commandArgs] = session.run(program, args);
  const child = spawn(command, commandArgs, { env: session.env, stdio: ['ignore', log, log] });
  closeSync(log);
  session.record(child.pid);
  const stop = async () => {
    const tree = processTree(child.pid);
    for (const p of tree.slice(1)) session.record(p);
    await stopTree(child.pid, tree);
  };
  t.after(stop);
  return { pid: child.pid, stop, log: () => readFileSync(path.join(session.folder, logName), 'utf8') };
}

// A picture of sway's output, as a person sees the screen, copied to `out`.
export function screenshot(session, out) {
  const file = path.join(session.folder, 'home', path.basename(out));
  const [command, args] = session.run('grim', [file]);
  execFileSync(command, args, { env: session.env, timeout: 30000 });
  mkdirSync(path.dirname(out), { recursive: true });
  writeFileSync(out, readFileSync(file));
}
