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

// The AutoPlay button's centre in the window, from the window's layout.
export function autoPlayCentre() {
  const layout = readFileSync(path.join(ROOT, 'src/app/main_dialog_layout.h'), 'utf8');
  const pair = (name) => {
    const match = layout.match(new RegExp(`${name}\\{(\\d+),\\s*(\\d+)\\}`));
    assert.ok(match, `${name} is in the window's layout`);
    return [Number(match[1]), Number(match[2])];
  };
  const [x, y] = pair('kAutoPlay');
  const [width, height] = pair('kButtonSize');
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

// Where the window's client area starts on the screen.
export function clientOrigin(window, env) {
  const info = execFileSync('xwininfo', ['-id', window], { env }).toString();
  const value = (label) => Number(info.match(new RegExp(`Absolute upper-left ${label}:\\s*(-?\\d+)`))[1]);
  return { x: value('X'), y: value('Y') };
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

// The AutoPlay button's centre on the screen.
export function autoPlayOnScreen(window, env) {
  const origin = clientOrigin(window, env);
  const centre = autoPlayCentre();
  return { x: origin.x + centre.x, y: origin.y + centre.y };
}

// A click on the AutoPlay button at its place on the screen.
export function pressAutoPlay(window, env) {
  const at = autoPlayOnScreen(window, env);
  xdotool(['mousemove', '--sync', String(at.x), String(at.y), 'click', '1'], env);
}
