// Every reference image of the reader: which page state shows it and which
// part of the page it is cut from. Ids and sizes are the reader's; the crops
// are of what the practice table draws.

import {
  GEAR_CENTRE, SLOT, BUTTON, DIALOG_ICON, homeIconCentre,
} from '../../../practice/page/layout.js';
import { DIALOG_BUTTON, WIN_MARKER } from '../../../practice/page/paint/dialogs.js';
import { breakButtons } from '../../../practice/page/site-pages.js';

const icon = (c, size = 19) => ({ kind: 'fixed', left: c.x - (size - 1) / 2, top: c.y - (size - 1) / 2, width: size, height: size });
const fixed = (left, top, width, height) => ({ kind: 'fixed', left, top, width, height });
// A crop of a button's label: aligned to the ink of the label inside the button.
const label = (button, width, height, align, vertical = 'centre') => ({ kind: 'label', button, width, height, align, vertical });

const PAGE_WIDTH = 824;
const home = homeIconCentre(PAGE_WIDTH);
const breaks = breakButtons(PAGE_WIDTH);

// state: the name of a state of the capture (see capture.js).
export const REFERENCES = [
  { id: 157, state: 'table-buttons', crop: icon(GEAR_CENTRE) },
  { id: 177, state: 'table-hover-gear', crop: icon(GEAR_CENTRE) },
  { id: 178, state: 'table-buttons', crop: label(BUTTON.meld, 18, 9, 'left') },
  { id: 179, state: 'table-hover-meld', crop: label(BUTTON.meld, 18, 9, 'left') },
  { id: 180, state: 'table-buttons', crop: label(BUTTON.middle, 21, 8, 'left') },
  { id: 181, state: 'table-hover-middle', crop: label(BUTTON.middle, 21, 8, 'left') },
  { id: 194, state: 'table-buttons', crop: label(BUTTON.discard, 23, 9, 'left') },
  { id: 195, state: 'table-hover-discard', crop: label(BUTTON.discard, 23, 9, 'left') },
  { id: 182, state: 'table-draw', crop: fixed(SLOT.stock.left + 19, SLOT.stock.top + 6, 15, 9) },
  { id: 183, state: 'table-draw', crop: fixed(SLOT.stock.left + 19, SLOT.stock.top + 22, 15, 9) },
  { id: 196, state: 'table-draw', crop: fixed(SLOT.stock.left + 7, SLOT.stock.top + 1, 22, 16) },
  { id: 199, state: 'dialog-1', crop: icon(DIALOG_ICON[1]) },
  { id: 200, state: 'dialog-1', crop: label(DIALOG_BUTTON[1], 27, 7, 'right') },
  { id: 190, state: 'dialog-2', crop: icon(DIALOG_ICON[2]) },
  { id: 191, state: 'dialog-2', crop: label(DIALOG_BUTTON[2], 19, 7, 'centre') },
  { id: 192, state: 'dialog-2', crop: label(DIALOG_BUTTON[2], 28, 8, 'centre') },
  { id: 184, state: 'dialog-4', crop: icon(DIALOG_ICON[4]) },
  { id: 198, state: 'dialog-4-red', crop: icon(DIALOG_ICON[4]) },
  { id: 185, state: 'dialog-4', crop: label(DIALOG_BUTTON[4], 15, 7, 'left') },
  { id: 186, state: 'dialog-4-hover', crop: label(DIALOG_BUTTON[4], 15, 7, 'left') },
  { id: 187, state: 'end-won', crop: icon(DIALOG_ICON[3]) },
  { id: 188, state: 'end-won', crop: label(DIALOG_BUTTON[3], 25, 10, 'centre') },
  { id: 189, state: 'end-won-hover', crop: label(DIALOG_BUTTON[3], 25, 10, 'centre') },
  { id: 193, state: 'end-won', crop: fixed(WIN_MARKER.cx - 10, WIN_MARKER.top + 16, 20, 15) },
  { id: 988, state: 'lobby', crop: icon(home, 23) },
  { id: 986, state: 'break-continue', crop: label(breaks.continue, 85, 8, 'centre', 'top') },
  { id: 987, state: 'break-continue-hover', crop: label(breaks.continue, 85, 8, 'centre', 'top') },
  { id: 989, state: 'break-back', crop: label(breaks.back, 82, 9, 'centre') },
  { id: 990, state: 'break-back-hover', crop: label(breaks.back, 83, 9, 'centre') },
  { id: 991, state: 'break-continue-game', crop: label(breaks.back, 78, 9, 'right') },
  { id: 992, state: 'break-continue-game-hover', crop: label(breaks.back, 83, 8, 'right') },
];

// The page rectangle (left, top, width, height) of a crop in a page image.
export function cropRect(page, crop) {
  if (crop.kind === 'fixed') return crop;
  const b = crop.button;
  const face = pixel(page, Math.round(b.left) + 4, Math.round(b.top) + 4);
  let left = Infinity;
  let right = -Infinity;
  let top = Infinity;
  let bottom = -Infinity;
  for (let y = Math.round(b.top) + 3; y <= Math.round(b.bottom) - 3; y += 1) {
    for (let x = Math.round(b.left) + 3; x <= Math.round(b.right) - 3; x += 1) {
      const p = pixel(page, x, y);
      if (Math.max(Math.abs(p[0] - face[0]), Math.abs(p[1] - face[1]), Math.abs(p[2] - face[2])) > 80) {
        left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
    }
  }
  if (left === Infinity) throw new Error('no label ink in button');
  const x = { left, right: right - crop.width + 1, centre: Math.floor((left + right + 1 - crop.width) / 2) }[crop.align];
  const y = crop.vertical === 'top' ? top : Math.floor((top + bottom + 1 - crop.height) / 2);
  return { left: x, top: y, width: crop.width, height: crop.height };
}

function pixel(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
}
