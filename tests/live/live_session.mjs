// What the live tests share: a private X desktop (Xvfb and openbox, stopped
// by process id afterwards, and by the session itself should the test
// process die first), and waiting for a condition with a deadline instead of
// for a fixed time.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function desktopScript(name, args, env) {
  return execFileSync(path.join(ROOT, 'scripts/desktop', name), args, { env, stdio: ['ignore', 'pipe', 'inherit'] }).toString();
}

export function startDesktop(t) {
  const env = { ...process.env };
  for (const line of desktopScript('start', ['--owner', String(process.pid)], env).trim().split('\n')) {
    const at = line.indexOf('=');
    env[line.slice(0, at)] = line.slice(at + 1);
  }
  t.after(() => desktopScript('stop', [], env));
  return env;
}

// Polls `probe` until `done` holds for its value or the deadline has passed,
// and returns the last value: callers assert on it, so a miss shows what was
// seen last.
export async function pollUntil(probe, done, deadlineMs, pauseMs = 200) {
  const end = Date.now() + deadlineMs;
  for (;;) {
    const value = await probe();
    if (done(value) || Date.now() >= end) return value;
    await sleep(pauseMs);
  }
}
