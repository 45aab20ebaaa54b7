// Reads one captured frame with the reader's rules and lists where the
// reading differs from the page's truth; empty when it reads right.

import { readTable } from './table-reading.js';
import { identify, statusLine, expectedStatusLine } from './screen-reading.js';

const RANK_NO = { T: 10, J: 11, Q: 12, K: 13, A: 14 };

// frame: { image, truth, origin, width, height } (width/height of the outer
// rectangle as right - left, bottom - top); refs: id -> image; recognise:
// (glyph, set) -> char; homePoint: the lobby's home icon in the window.
export function checkFrame(frame, refs, recognise, homePoint) {
  const { image, truth, origin } = frame;
  const id = identify(image, refs, frame.width, frame.height, homePoint);
  const out = [];
  if (id.screen !== truth.screen) {
    out.push(`screen ${id.screen}, page shows ${truth.screen}`);
    return out;
  }
  const table = id.screen === 5 ? readTable(image, id.anchor, recognise) : null;
  const expected = expectedStatusLine(truth);
  const read = statusLine(image, refs, id, table);
  if (read !== expected) out.push(`status ${read}, expected ${expected}`);
  if (!table) return out;
  // Positions: the page knows a card's frame to the fraction of a pixel; where
  // its anti-aliased edge turns white for the reader may differ by one.
  const unmatched = [...truth.hand];
  for (const h of table.hand) {
    const i = unmatched.findIndex((t) => t.rank === h.rank && t.raised === h.selected && t.upperRow === h.upperRow
      && Math.abs(t.x + origin.x - h.x) <= 1 && t.y + origin.y === h.y);
    if (i < 0) out.push(`hand card ${h.rank} at ${h.x},${h.y} not on the page`);
    else unmatched.splice(i, 1);
  }
  for (const t of unmatched) out.push(`page card ${t.rank} at ${t.x + origin.x},${t.y + origin.y} not read`);
  const discard = truth.topDiscard && truth.topDiscard !== 'X' ? RANK_NO[truth.topDiscard] ?? Number(truth.topDiscard) : 0;
  if (table.discardRank.value !== discard) out.push(`discard rank ${table.discardRank.value} vs ${discard}`);
  if (table.meldRanks.join() !== truth.meldRanks.join()) out.push(`melds ${table.meldRanks} vs ${truth.meldRanks}`);
  if (table.naturalCanastaSeen !== truth.naturalCanasta) out.push('natural canasta marker');
  if (table.meldDropPoints.length !== Math.min(2, truth.wildMarkers.length)) out.push('drop points');
  // The top discard reads as a card only while the page offers the pile.
  if ('pileOffered' in truth) {
    const pile = table.discardCards.map((card) => card.rank).join(' ');
    const expected = truth.pileOffered ? truth.topDiscard : '';
    if (pile !== expected) out.push(`discard cards [${pile}], page offers [${expected}]`);
  }
  return out;
}
