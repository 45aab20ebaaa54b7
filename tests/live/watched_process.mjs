// A program a live test runs and listens to: its output lines kept and
// waited on, its error output kept for the failure message. A wait fails at
// once when the program ends without the line, and shows the lines so far.
// The process is killed after the test, whatever happened.
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';

export function watchProcess(t, program, args, env) {
  const child = spawn(program, args, { env, stdio: ['ignore', 'pipe', 'pipe'] });
  t.after(() => child.kill('SIGKILL'));
  const lines = [];
  let errors = '';
  const waiters = new Set();
  let ended = null;
  const settle = () => {
    for (const waiter of [...waiters]) waiter();
  };
  createInterface({ input: child.stdout }).on('line', (line) => {
    lines.push(line);
    settle();
  });
  child.stderr.on('data', (chunk) => { errors += chunk; });
  const exited = new Promise((resolve) => {
    child.on('close', (code, signal) => {
      ended = { code, signal };
      settle();
      resolve(ended);
    });
  });
  const matches = (wanted) => (typeof wanted === 'function' ? wanted : (line) => line === wanted);
  const name = (wanted) => (typeof wanted === 'function' ? 'the line awaited' : `"${wanted}"`);
  const watched = {
    pid: child.pid,
    lines,
    exited,
    errors: () => errors,
    transcript: () => `${lines.join('\n')}${errors ? `\n[stderr]\n${errors}` : ''}`,
    // The lines from index `from` on that `wanted` (a line or a test of one)
    // accepts.
    since: (wanted, from = 0) => lines.slice(from).filter(matches(wanted)),
    // The index of the first line from `from` on that `wanted` accepts.
    waitFor(wanted, deadlineMs, from = 0) {
      const accept = matches(wanted);
      return new Promise((resolve, reject) => {
        const done = (finish) => {
          clearTimeout(timer);
          waiters.delete(check);
          finish();
        };
        const timer = setTimeout(() => done(() => reject(new Error(
          `no ${name(wanted)} within ${deadlineMs} ms:\n${watched.transcript().slice(-4000)}`))), deadlineMs);
        const check = () => {
          const at = lines.findIndex((line, i) => i >= from && accept(line));
          if (at >= 0) done(() => resolve(at));
          else if (ended !== null) {
            done(() => reject(new Error(`${program} ended (${ended.code ?? ended.signal}) before ${name(wanted)}:\n`
              + `${watched.transcript().slice(-4000)}`)));
          }
        };
        waiters.add(check);
        check();
      });
    },
    stop: () => child.kill('SIGTERM'),
  };
  return watched;
}
