// tovel-mirror.exe under Wine, on the caller's X display. With no
// WINEPREFIX given it gets a fresh prefix of its own under /tmp, whose
// wineserver is ended and whose folder is removed when the window stops; a
// prefix the caller gave is shared (a program under test must run in the
// same prefix to see the window) and only the window's own process ends.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { stopProcess } from './processes.mjs';

export const WINE_ENV = { WINEDEBUG: '-all', WINEARCH: 'win64', WINEDLLOVERRIDES: 'mscoree,mshtml=' };

// Resolves with { pid, prefix, exited, stop(graceMs) }: `exited` resolves
// when the window's process ends; stop() waits `graceMs` for it to end by
// itself (it does once the relay closes the connection), then ends it.
export function startWineWindow({ exe, port, size, env = process.env, log = () => {} }) {
  const ownPrefix = !env.WINEPREFIX;
  const prefix = env.WINEPREFIX || mkdtempSync(path.join(tmpdir(), 'tovel-mirror-wine.'));
  const wineEnv = { ...env, ...WINE_ENV, WINEPREFIX: prefix };
  const child = spawn('wine', [exe, '--port', String(port), '--size', `${size.width}x${size.height}`], {
    env: wineEnv, stdio: ['ignore', 'pipe', 'pipe'],
  });
  child.stdout.on('data', (chunk) => log(chunk.toString()));
  child.stderr.on('data', (chunk) => log(chunk.toString()));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const stop = async (graceMs = 5000) => {
    let timer;
    await Promise.race([exited, new Promise((resolve) => { timer = setTimeout(resolve, graceMs); })]);
    clearTimeout(timer);
    await stopProcess(child, exited);
    if (ownPrefix) {
      try {
        execFileSync('wineserver', ['-k'], { env: wineEnv, stdio: 'ignore', timeout: 15000 });
      } catch {
        // No wineserver left to end.
      }
      rmSync(prefix, { recursive: true, force: true });
    }
  };
  return { pid: child.pid, prefix, exited, stop };
}
