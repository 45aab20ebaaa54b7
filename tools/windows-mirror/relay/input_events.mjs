// Turns the window's input reports into the browser's input events
// (Input.dispatchMouseEvent and Input.dispatchKeyEvent parameters). Held
// buttons and modifiers arrive in the browser's own bit values.

export const MODIFIER = { alt: 1, ctrl: 2, meta: 4, shift: 8 };
const HELD = { left: 1, right: 2, middle: 4 };
const VK_0 = 0x30;

// The button a move reports while buttons are held: a drag with the left
// button is a left-button move to the page.
function movingButton(held) {
  if (held & HELD.left) return 'left';
  if (held & HELD.right) return 'right';
  if (held & HELD.middle) return 'middle';
  return 'none';
}

// key and code for the virtual keys a page may care about; the rest go as
// 'Unidentified' with their key code, which pages read as well.
function keyNames(vk, shift) {
  if (vk >= 0x30 && vk <= 0x39) return { key: String.fromCharCode(vk), code: `Digit${vk - 0x30}` };
  if (vk >= 0x41 && vk <= 0x5a) {
    const letter = String.fromCharCode(vk);
    return { key: shift ? letter : letter.toLowerCase(), code: `Key${letter}` };
  }
  if (vk >= 0x70 && vk <= 0x7b) return { key: `F${vk - 0x6f}`, code: `F${vk - 0x6f}` };
  const named = {
    0x08: ['Backspace', 'Backspace'], 0x09: ['Tab', 'Tab'], 0x0d: ['Enter', 'Enter'], 0x10: ['Shift', 'ShiftLeft'],
    0x11: ['Control', 'ControlLeft'], 0x12: ['Alt', 'AltLeft'], 0x1b: ['Escape', 'Escape'], 0x20: [' ', 'Space'],
    0x21: ['PageUp', 'PageUp'], 0x22: ['PageDown', 'PageDown'], 0x23: ['End', 'End'], 0x24: ['Home', 'Home'],
    0x25: ['ArrowLeft', 'ArrowLeft'], 0x26: ['ArrowUp', 'ArrowUp'], 0x27: ['ArrowRight', 'ArrowRight'],
    0x28: ['ArrowDown', 'ArrowDown'], 0x2e: ['Delete', 'Delete'],
  }[vk];
  return named ? { key: named[0], code: named[1] } : { key: 'Unidentified', code: '' };
}

export class InputTranslator {
  constructor() {
    // The click count of each button's last press, for its release: the
    // window reports a double click's release as a plain one.
    this.pressClicks = { left: 1, right: 1, middle: 1 };
  }

  // Input.dispatchMouseEvent parameters for one mouse report.
  mouse(report) {
    const at = { x: report.x, y: report.y, modifiers: report.modifiers, buttons: report.held };
    switch (report.action) {
      case 'move':
        return { type: 'mouseMoved', ...at, button: movingButton(report.held) };
      case 'press':
        this.pressClicks[report.button] = report.clicks;
        return { type: 'mousePressed', ...at, button: report.button, clickCount: report.clicks };
      case 'release':
        return { type: 'mouseReleased', ...at, button: report.button, clickCount: this.pressClicks[report.button] ?? 1 };
      case 'wheel':
        // The window's wheel is positive away from the user, the page's
        // scroll delta positive downwards.
        return { type: 'mouseWheel', ...at, button: 'none', deltaX: 0, deltaY: -report.wheel };
      default:
        throw new Error(`unknown mouse action ${report.action}`);
    }
  }

  // Input.dispatchKeyEvent parameters for one key report, and whether it is
  // the browsers' zoom reset (Ctrl+0 pressed), which a headless browser does
  // not act on by itself.
  key(report) {
    if (report.action === 'char') {
      const text = String.fromCharCode(report.virtualKey);
      return { params: { type: 'char', text, unmodifiedText: text, modifiers: report.modifiers }, resetZoom: false };
    }
    const names = keyNames(report.virtualKey, (report.modifiers & MODIFIER.shift) !== 0);
    const params = {
      type: report.action === 'down' ? 'rawKeyDown' : 'keyUp',
      modifiers: report.modifiers,
      windowsVirtualKeyCode: report.virtualKey,
      nativeVirtualKeyCode: report.virtualKey,
      ...names,
    };
    const onlyCtrl = (report.modifiers & (MODIFIER.ctrl | MODIFIER.alt | MODIFIER.shift | MODIFIER.meta)) === MODIFIER.ctrl;
    return { params, resetZoom: report.action === 'down' && report.virtualKey === VK_0 && onlyCtrl };
  }
}
