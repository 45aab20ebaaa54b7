// A headless chromium for quick looks at the page (no window manager, no
// frame): the page's own canvas pixels are what is compared and cut.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export function startHeadless(url, { width = 824, height = 588 } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'tovel-headless-'));
  const child = spawn('chromium', [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--force-device-scale-factor=1', `--window-size=${width},${height}`, `--user-data-dir=${profile}`, url,
  ], { stdio: 'ignore', detached: true });
  return {
    // Ends the browser's own process group (its helpers with it), then
    // removes the profile once nothing writes to it any more.
    stop() {
      return new Promise((resolve) => {
        const done = () => setTimeout(() => {
          try {
            rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
          } catch {
            // A helper still finishing its writes; the temporary folder stays.
          }
          resolve();
        }, 300);
        if (child.exitCode !== null) done();
        else {
          child.once('exit', done);
          try { process.kill(-child.pid, 'SIGTERM'); } catch { child.kill('SIGTERM'); }
        }
      });
    },
  };
}
