// Debian's chromium, headless, with the DevTools protocol on a pipe and a
// fresh profile under /tmp that goes when the browser is stopped.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { CdpPipe } from './cdp_pipe.mjs';
import { stopProcess } from './processes.mjs';

// What works here as root, on a machine without a GPU, a D-Bus or a network
// beyond 127.0.0.1; one device pixel per CSS pixel, so the page's pixels are
// the ones a browser at 100 % shows.
export const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--force-device-scale-factor=1', '--hide-scrollbars', '--remote-debugging-pipe',
];

// Starts the browser and waits until it answers on the pipe. Resolves with
// { cdp, pid, exited, stop() }; `exited` resolves when the browser ends.
export async function startHeadlessChromium({ program = 'chromium', log = () => {}, timeoutMs = 30000 } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'tovel-mirror-chromium.'));
  const child = spawn(program, [...CHROMIUM_FLAGS, `--user-data-dir=${profile}`, 'about:blank'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'],
  });
  child.stderr.on('data', (chunk) => log(chunk.toString()));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  const cdp = new CdpPipe(child.stdio[3], child.stdio[4]);
  const stop = async () => {
    await stopProcess(child, exited);
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  try {
    await Promise.race([
      cdp.send('Browser.getVersion', {}, undefined, timeoutMs),
      exited.then(({ code, signal }) => { throw new Error(`chromium exited (${code ?? signal}) before it answered`); }),
    ]);
  } catch (error) {
    await stop();
    throw error;
  }
  return { cdp, pid: child.pid, exited, stop };
}
