// canasta-tovel's window on a live desktop, as a person finds and uses it:
// found by its process and caption, dragged beside the browser, its AutoPlay
// button pressed with a synthesized click.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { ROOT, pollUntil } from './live_session.mjs';

export const CAPTION = 'Canasta Tovel 4.6 - Web version';
// Where the window is put: right of the browser's 826 pixels, so that it
// never covers the page the assistant reads.
export const WINDOW_AT = { x: 900, y: 60 };
const WINDOW_DEADLINE_MS = 60000;

export const xdotool = (args, env) => execFileSync('xdotool', args, { env, timeout: WINDOW_DEADLINE_MS }).toString().trim();

function layoutPair(name) {
  const layout = readFileSync(path.join(ROOT, 'src/ui_rules/main_dialog_layout.h'), 'utf8');
  const match = layout.match(new RegExp(`${name}\\{(\\d+),\\s*(\\d+)\\}`));
  assert.ok(match, `${name} is in the window's layout`);
  return [Number(match[1]), Number(match[2])];
}

// The AutoPlay button's centre in the skin (the client area below the menu
// bar), from the window's layout.
export function autoPlayCentre() {
  const [x, y] = layoutPair('kAutoPlay');
  const [width, height] = layoutPair('kButtonSize');
  return { x: x + Math.floor(width / 2), y: y + Math.floor(height / 2) };
}

// The program's window on the desktop: the visible window of its process
// with its caption.
export async function findWindow(pid, env) {
  const search = () => {
    try {
      return xdotool(['search', '--onlyvisible', '--pid', String(pid)], env).split('\n')
        .find((id) => xdotool(['getwindowname', id], env) === CAPTION) ?? null;
    } catch {
      return null;  // nothing mapped yet
    }
  };
  const window = await pollUntil(search, (id) => id !== null, WINDOW_DEADLINE_MS);
  assert.ok(window, `a window "${CAPTION}" of canasta-tovel`);
  return window;
}

// Where the window's client area starts on the screen, and its height.
export function clientOrigin(window, env) {
  const info = execFileSync('xwininfo', ['-id', window], { env }).toString();
  const value = (label) => Number(info.match(new RegExp(`${label}:\\s*(-?\\d+)`))[1]);
  return { x: value('Absolute upper-left X'), y: value('Absolute upper-left Y'), height: value('Height') };
}

// Moves the window as a person would drag it, and waits until the window
// manager has put it there.
export async function placeWindow(window, env, at = WINDOW_AT) {
  xdotool(['windowmove', window, String(at.x), String(at.y)], env);
  const origin = await pollUntil(() => clientOrigin(window, env), (o) => o.x >= at.x && o.y >= at.y,
    WINDOW_DEADLINE_MS);
  assert.ok(origin.x >= at.x && origin.y >= at.y, `the window moved to ${JSON.stringify(origin)}`);
  return origin;
}

// The AutoPlay button's centre on the screen. The skin fills the window
// below its menu bar: at the standard scale and expanded, it is the last
// kBackgroundSize rows of the client area.
export function skinOrigin(window, env) {
  const origin = clientOrigin(window, env);
  const [, skinHeight] = layoutPair('kBackgroundSize');
  return { x: origin.x, y: origin.y + origin.height - skinHeight };
}

export function autoPlayOnScreen(window, env) {
  const origin = skinOrigin(window, env);
  const centre = autoPlayCentre();
  return { x: origin.x + centre.x, y: origin.y + centre.y };
}

// A click on the AutoPlay button at its place on the screen.
export function pressAutoPlay(window, env) {
  const at = autoPlayOnScreen(window, env);
  xdotool(['mousemove', '--sync', String(at.x), String(at.y), 'click', '1'], env);
}
