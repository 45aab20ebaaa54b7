// The reader on a real desktop: it must pick the browser out of the other
// windows, reset a zoomed page to 100 % once the browser has been in front
// for 3 s, size the window so that the page is 824 × 588, and then tell every
// screen of the game apart as the page shows it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startSite } from '../../tools/capture-references/lib/site.js';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const READ = process.env.TOVEL_READ ?? path.join(ROOT, 'build/release/tools/read/tovel-read');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function desktopScript(name, args, env) {
  return execFileSync(path.join(ROOT, 'scripts/desktop', name), args, { env, stdio: ['ignore', 'pipe', 'inherit'] }).toString();
}

// Starts Xvfb and openbox; everything is stopped by process id afterwards,
// and by the session itself should this process die first.
function startDesktop(t) {
  const env = { ...process.env };
  for (const line of desktopScript('start', ['--owner', String(process.pid)], env).trim().split('\n')) {
    const at = line.indexOf('=');
    env[line.slice(0, at)] = line.slice(at + 1);
  }
  t.after(() => desktopScript('stop', [], env));
  return env;
}

// A reader process that answers one JSON reading per line it is sent.
function startReader(t, env, watchSeconds) {
  const reader = spawn(READ, ['--live', '--watch', String(watchSeconds), '--each-line'], { env, stdio: ['pipe', 'pipe', 'inherit'] });
  t.after(() => reader.kill());
  const lines = createInterface({ input: reader.stdout })[Symbol.asyncIterator]();
  return {
    async next() {
      const { value, done } = await lines.next();
      assert.ok(!done, 'the reader ended early');
      return JSON.parse(value);
    },
    async readAgain() {
      reader.stdin.write('\n');
      return this.next();
    },
    // After the page changes, the reader may first see a page outside the
    // game (no icon where it last found one) until its search regions come
    // round to the new icon: a few heartbeats, as in play.
    async readUntilScreen(screen, heartbeats = 8) {
      let reading;
      for (let beat = 0; beat < heartbeats; beat += 1) {
        reading = await this.readAgain();
        if (reading.screen === screen) break;
      }
      return reading;
    },
  };
}

test('the reader finds the browser, prepares it and identifies every screen', { timeout: 300000 }, async (t) => {
  const env = startDesktop(t);
  const site = await startSite();
  t.after(() => site.close());

  // Another application's window, opened first.
  const other = spawn('xmessage', ['-geometry', '+700+500', 'another window'], { env, stdio: 'ignore' });
  t.after(() => other.kill());

  // The lobby at 125 % in a window whose page is 900 × 650. The zoom keys
  // are sent once the page is there to take them: 110 %, then 125 %.
  desktopScript('browser', [`${site.base}/?control=1`, '--size', '900x650'], env);
  await site.control.connected(30000);
  for (let step = 0; step < 2; step += 1) {
    execFileSync('xdotool', ['key', '--clearmodifiers', 'ctrl+equal'], { env });
    await sleep(500);
  }
  const zoomed = await site.command({ do: 'metrics' });
  assert.equal(zoomed.devicePixelRatio, 1.25, 'the browser starts zoomed');

  const reader = startReader(t, env, 9);
  const lobby = await reader.next();
  const metrics = await site.command({ do: 'metrics' });
  assert.equal(metrics.devicePixelRatio, 1, 'Ctrl+0 brought the page back to 100 %');
  assert.deepEqual([metrics.innerWidth, metrics.innerHeight], [824, 588], 'the page area is 824 × 588');
  assert.equal(lobby.screen, 7, 'the lobby');

  await site.navigate('/games/canasta?control=1&seed=3&pace=0&interrupt=0&target=50');
  await sleep(500);
  const steps = [
    [5, 'the card table', null],
    [1, 'dialog 1', { do: 'dialog', kind: 1 }],
    [5, 'back to the table', { do: 'table' }],
    [2, 'dialog 2', { do: 'dialog', kind: 2 }],
    [4, 'dialog 4', { do: 'dialog', kind: 4 }],
    [5, 'the table again', { do: 'table' }],
    [3, 'the end of the game', { do: 'playOut' }],
  ];
  for (const [screen, what, command] of steps) {
    if (command) await site.command(command);
    await sleep(400);
    const reading = await reader.readUntilScreen(screen);
    assert.equal(reading.screen, screen, `${what}: ${JSON.stringify(reading)}`);
  }

  await site.navigate('/games/canasta/break?control=1');
  await sleep(500);
  const outside = await reader.readUntilScreen(8);
  assert.equal(outside.screen, 8, `the page between games: ${JSON.stringify(outside)}`);
  assert.match(outside.status, /^\.\.\.\.\.XX/, 'both of its buttons');
});
