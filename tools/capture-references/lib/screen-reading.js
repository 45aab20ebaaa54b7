// Identification of the screen and detection of its slots, as the reader
// does them, over one window capture. Used to check captured frames; the
// search covers the whole quarter (or band) of each icon at once instead of
// one region per call, which finds the same icon.

import { findTemplate } from './reader.js';

const ICONS = [
  { id: 199, screen: 1, counters: [2], tolerance: 35, percent: 10 },
  { id: 190, screen: 2, counters: [1, 2, 3, 4, 5, 6], tolerance: 35, percent: 10 },
  { id: 187, screen: 3, counters: [1], tolerance: 35, percent: 10 },
  { id: 184, screen: 4, counters: [3], tolerance: 35, percent: 10 },
  { id: 198, screen: 4, counters: [3], tolerance: 35, percent: 10 },
  { id: 157, screen: 5, counters: [3], tolerance: 65, percent: 12 },
  { id: 177, screen: 5, counters: [3], tolerance: 65, percent: 12 },
];

function region(counter, W, H) {
  const w = Math.trunc(W / 2);
  const h = Math.trunc(H / 2);
  return [null,
    { left: 0, top: 0, right: w, bottom: h },
    { left: w, top: 0, right: W, bottom: h },
    { left: 0, top: h, right: w, bottom: H },
    { left: w, top: h, right: W, bottom: H },
    { left: w - 30, top: 0, right: w + 30, bottom: H },
    { left: 0, top: h - 30, right: W, bottom: h + 30 }][counter];
}

// capture: the window image; W, H: width and height of the outer rectangle
// (right - left, bottom - top); home: the last home point seen, for screen 8.
export function identify(capture, refs, W, H, lastHome) {
  const homeHit = findTemplate(capture, { left: W - 60, top: 70, right: W, bottom: 375 }, refs[988], 15, 45);
  for (let counter = 1; counter <= 6; counter += 1) {
    for (const icon of ICONS) {
      if (!icon.counters.includes(counter)) continue;
      const hit = findTemplate(capture, region(counter, W, H), refs[icon.id], icon.percent, icon.tolerance);
      if (hit) {
        const anchor = icon.screen === 5 ? { x: hit.x - 27, y: hit.y } : hit;
        return { screen: icon.screen, anchor, home: homeHit };
      }
    }
  }
  if (homeHit) return { screen: 7, anchor: homeHit, home: homeHit };
  if (lastHome) return { screen: 8, anchor: lastHome, home: null };
  return { screen: 0, anchor: null, home: null };
}

const rel = (a, l, t, r, b) => ({ left: a.x + l, top: a.y + t, right: a.x + r, bottom: a.y + b });
export const SLOTS = {
  1: { rect: (a) => rel(a, -364, 145, -269, 171), ids: [200], tolerance: 75 },
  2: { rect: (a) => rel(a, -83, 26, -19, 51), ids: [191, 192], tolerance: 55 },
  3: { rect: (a) => rel(a, 107, 153, 188, 178) },
  4: { rect: (a) => rel(a, 146, -23, 198, 3), ids: [185, 186], tolerance: 55 },
  5: { rect: (a) => rel(a, -553, 290, -235, 511), ids: [987, 986], tolerance: 55 },
  6: { rect: (a) => rel(a, -609, -60, -183, 183), ids: [991, 992, 989, 990], tolerance: 55 },
  7: { ids: [188, 189], tolerance: 65 },
  8: { rect: (a) => rel(a, 192, -12, 246, 13), ids: [178, 179], tolerance: 75 },
  9: { rect: (a) => rel(a, 271, -10, 340, 12), ids: [180, 181], tolerance: 75 },
  10: { rect: (a) => rel(a, 366, -12, 417, 12), ids: [194, 195], tolerance: 80 },
  11: { rect: (a) => rel(a, 154, -278, 209, -244), ids: [182, 183, 196], tolerance: 55 },
  15: { rect: (a) => rel(a, -14, 146, 50, 194), ids: [193], tolerance: 55 },
};

export function detectSlot(capture, refs, slot, rect) {
  const s = SLOTS[slot];
  for (const id of s.ids) {
    if (!refs[id]) continue;
    const hit = findTemplate(capture, rect, refs[id], 20, s.tolerance);
    if (hit) return hit;
  }
  return null;
}

// The status line the reader builds for the identified screen; on the table
// the stock is tested only with a non-empty hand and enough pale pixels.
export function statusLine(capture, refs, id, table) {
  const line = Array(17).fill('.');
  const a = id.anchor;
  const mark = (slot, rect = SLOTS[slot].rect(a)) => { if (detectSlot(capture, refs, slot, rect)) line[slot] = 'X'; };
  if (id.screen === 5) {
    mark(8); mark(9); mark(10);
    if (table && table.hand.length > 0 && table.stockPaleCount >= 50) mark(11);
  } else if (id.screen === 8) { mark(5); mark(6); } else if (id.screen === 1) mark(1);
  else if (id.screen === 2) mark(2);
  else if (id.screen === 3) { mark(15); mark(7, SLOTS[3].rect(a)); } else if (id.screen === 4) mark(4);
  return line.join('');
}

// What the page's truth says the line must be.
export function expectedStatusLine(truth) {
  const line = Array(17).fill('.');
  const set = (slot, on) => { if (on) line[slot] = 'X'; };
  if (truth.screen === 5) {
    set(8, truth.buttons.meld); set(9, truth.buttons.middle); set(10, truth.buttons.discard);
    set(11, truth.buttons.stock && truth.hand.length > 0);
  } else if (truth.screen === 1 || truth.screen === 2 || truth.screen === 4) set(truth.screen, true);
  else if (truth.screen === 3) { set(7, true); set(15, truth.winMarker); } else if (truth.screen === 8) {
    // The break page's one button: CONTINUE below (slot 5), or a button back
    // to the game above (slot 6).
    set(5, truth.buttons.includes('continue'));
    set(6, truth.buttons.includes('back'));
  }
  return line.join('');
}
