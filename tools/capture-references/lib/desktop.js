// The desktop session of the capture: Xvfb, openbox and chromium in app mode
// through scripts/desktop/*, and window captures through tovel-capture-window
// (the project's own X11 capture).

import { execFileSync } from 'node:child_process';
import { readFileSync, mkdtempSync, rmSync, copyFileSync, chmodSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { decodePng } from './png.js';

export class DesktopSession {
  constructor(root, captureTool) {
    this.root = root;
    this.env = { ...process.env };
    this.scratch = mkdtempSync(path.join(tmpdir(), 'tovel-capture-'));
    this.captureTool = this.privateCopy(captureTool);
    this.started = false;
  }

  // A private copy of a built tool: the shared build tree may relink it
  // while the capture runs.
  privateCopy(tool) {
    const copy = path.join(this.scratch, path.basename(tool));
    copyFileSync(tool, copy);
    chmodSync(copy, 0o755);
    return copy;
  }

  script(name, args = []) {
    return execFileSync(path.join(this.root, 'scripts/desktop', name), args, { env: this.env, stdio: ['ignore', 'pipe', 'inherit'] }).toString();
  }

  start() {
    for (const line of this.script('start').trim().split('\n')) {
      const at = line.indexOf('=');
      this.env[line.slice(0, at)] = line.slice(at + 1);
    }
    this.started = true;
  }

  openBrowser(url, width, height) {
    this.script('browser', [url, '--size', `${width}x${height}`]);
  }

  // Parks the pointer outside the browser window so that it hovers nothing.
  parkPointer(x, y) {
    execFileSync('xdotool', ['mousemove', String(x), String(y)], { env: this.env });
  }

  tool(args) {
    return execFileSync(this.captureTool, ['--class', 'chromium', ...args], { env: this.env }).toString().trim();
  }

  outerRect() {
    const [left, top, right, bottom] = this.tool([]).split(/\s+/).map(Number);
    return { left, top, right, bottom };
  }

  resizeOuter(width, height) {
    this.tool(['--resize', String(width), String(height)]);
  }

  capture() {
    const file = path.join(this.scratch, 'window.png');
    this.tool(['--out', file]);
    return decodePng(readFileSync(file));
  }

  stop() {
    if (this.started) this.script('stop');
    this.started = false;
    rmSync(this.scratch, { recursive: true, force: true });
  }
}

// Where page pixel (0, 0) lies in the window capture: the position at which a
// block of the page's own canvas pixels appears exactly.
export function findPageOrigin(capture, block, blockAt, maxFrame = 60) {
  for (let oy = 0; oy <= maxFrame; oy += 1) {
    for (let ox = 0; ox <= maxFrame; ox += 1) {
      if (blockMatches(capture, block, blockAt.x + ox, blockAt.y + oy)) return { x: ox, y: oy };
    }
  }
  return null;
}

function blockMatches(capture, block, left, top) {
  if (left + block.width > capture.width || top + block.height > capture.height) return false;
  for (let y = 0; y < block.height; y += 1) {
    for (let x = 0; x < block.width; x += 1) {
      const a = (y * block.width + x) * 4;
      const b = ((top + y) * capture.width + left + x) * 4;
      if (block.rgba[a] !== capture.rgba[b] || block.rgba[a + 1] !== capture.rgba[b + 1] || block.rgba[a + 2] !== capture.rgba[b + 2]) return false;
    }
  }
  return true;
}
