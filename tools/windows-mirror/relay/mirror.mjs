#!/usr/bin/env node
// The relay of the test mirror: shows a page rendered by a headless Chromium
// in a Win32 window under Wine (tovel-mirror.exe), which Windows programs
// find and use as they would a Chromium window, and passes the window's
// input and size back to the page. See docs/platform-windows.md.
//
// Usage: mirror --url URL [--exe PATH] [--size WxH] [--stats SECONDS]
// Prints "window: <X11 window id>" once the window shows the page, runs
// until SIGTERM or SIGINT, then stops everything it started.
import net from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startHeadlessChromium } from './headless_chromium.mjs';
import { PageSession } from './page_session.mjs';
import { FramePump } from './frame_pump.mjs';
import { InputTranslator } from './input_events.mjs';
import { MessageReader, decodeWindowMessage, frameMessage, titleMessage } from './wire.mjs';
import { startWineWindow } from './wine_window.mjs';
import { decodePng } from './png_decode.mjs';
import { parseArguments } from './arguments.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const DEFAULT_EXE = path.join(ROOT, 'build/windows/tools/windows-mirror/tovel-mirror.exe');
// A fresh Wine prefix takes 8-12 s to make on an idle machine.
const WINDOW_DEADLINE_MS = 120000;
const FIRST_FRAME_DEADLINE_MS = 30000;

const say = (line) => process.stdout.write(`${line}\n`);
const warn = (line) => process.stderr.write(`mirror: ${line}\n`);

function deadline(ms, what) {
  let timer;
  const promise = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`${what} within ${ms / 1000} s`)), ms); });
  promise.catch(() => {});
  return { promise, cancel: () => clearTimeout(timer) };
}

// Everything started, in order, so that it is stopped newest first.
class Started {
  constructor() { this.stops = []; }
  add(stop) { this.stops.push(stop); }
  async stopAll() {
    for (const stop of this.stops.splice(0).reverse()) {
      try { await stop(); } catch (error) { warn(`while stopping: ${error.message}`); }
    }
  }
}

// The window's connection: frames and titles out, reports in.
function serveWindow(socket, page, pump, onHello) {
  const input = new InputTranslator();
  const reader = new MessageReader((kind, payload) => {
    const message = decodeWindowMessage(kind, payload);
    switch (message.type) {
      case 'hello': onHello(message); break;
      case 'size': page.setSize(message.width, message.height).catch((e) => warn(e.message)); break;
      case 'drawn': pump.drawn(message.sequence); break;
      case 'mouse': page.dispatchMouse(input.mouse(message)).catch((e) => warn(e.message)); break;
      case 'key': {
        const { params, resetZoom } = input.key(message);
        page.dispatchKey(params).catch((e) => warn(e.message));
        if (resetZoom) page.resetZoom().catch((e) => warn(e.message));
        break;
      }
      default: break;
    }
  });
  socket.on('data', (chunk) => {
    try {
      reader.push(chunk);
    } catch (error) {
      warn(`the window sent what it should not: ${error.message}`);
      socket.destroy();
    }
  });
}

async function run(options, started, failed) {
  const server = net.createServer();
  await new Promise((resolve, reject) => { server.once('error', reject); server.listen(0, '127.0.0.1', resolve); });
  started.add(() => new Promise((resolve) => server.close(resolve)));
  const connection = new Promise((resolve) => server.once('connection', resolve));

  const browser = await startHeadlessChromium({ log: () => {} });
  started.add(() => browser.stop());
  browser.exited.then(({ code, signal }) => failed(`chromium ended (${code ?? signal})`));
  const page = await PageSession.attach(browser.cdp);
  await page.setSize(options.size.width, options.size.height);

  const window = startWineWindow({ exe: options.exe, port: server.address().port, size: options.size, log: (text) => process.stderr.write(text) });
  let socket = null;
  started.add(() => {
    socket?.end();
    return window.stop();
  });
  window.exited.then(({ code, signal }) => failed(`the mirror window ended (${code ?? signal})`));

  await page.navigate(options.url);
  const waitWindow = deadline(WINDOW_DEADLINE_MS, 'the mirror window did not connect');
  socket = await Promise.race([connection, waitWindow.promise]);
  waitWindow.cancel();
  socket.setNoDelay(true);
  socket.on('close', () => failed('the mirror window closed its connection'));
  socket.on('error', () => {});

  // Decoded only when it is sent: a picture replaced while waiting costs nothing.
  const pump = new FramePump((sequence, png) => {
    try {
      socket.write(frameMessage(sequence, decodePng(png)));
    } catch (error) {
      failed(`a picture of the page could not be read: ${error.message}`);
    }
  });
  let hello = null;
  const helloSeen = new Promise((resolve) => serveWindow(socket, page, pump, (message) => { hello = message; resolve(); }));
  const firstDrawn = pump.nextDrawn();
  await page.followTitle((title) => socket.write(titleMessage(`${title} - Chromium`)));
  await page.startFrames((png) => pump.offer(png));

  const waitFrame = deadline(FIRST_FRAME_DEADLINE_MS, 'the window showed no frame of the page');
  await Promise.race([Promise.all([helloSeen, firstDrawn]), waitFrame.promise]);
  waitFrame.cancel();
  if (hello.x11Window === 0n) throw new Error('Wine did not tell the X11 window of the mirror window');
  say(`hwnd: 0x${hello.hwnd.toString(16)}`);
  say(`wineprefix: ${window.prefix}`);
  say(`window: ${hello.x11Window}`);
  if (options.statsSeconds > 0) {
    const timer = setInterval(() => {
      const p = pump.takePeriod();
      say(`frames: ${p.perSecond.toFixed(1)}/s drawn, ${p.replaced} replaced, latency ${p.meanLatencyMs.toFixed(1)} ms mean ${p.maxLatencyMs.toFixed(1)} ms max`);
    }, options.statsSeconds * 1000);
    started.add(() => clearInterval(timer));
  }
}

async function main() {
  let options;
  try {
    options = parseArguments(process.argv.slice(2), DEFAULT_EXE);
  } catch (error) {
    warn(error.message);
    warn('usage: mirror --url URL [--exe PATH] [--size WxH] [--stats SECONDS]');
    process.exit(2);
  }
  const started = new Started();
  let ending = null;
  const end = (code, reason) => {
    if (ending) return ending;
    if (reason) warn(reason);
    ending = started.stopAll().then(() => process.exit(code));
    return ending;
  };
  for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) process.on(signal, () => end(0));
  try {
    await run(options, started, (reason) => end(1, reason));
  } catch (error) {
    await end(1, error.message);
  }
}

main();
