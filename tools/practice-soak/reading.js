// What the reader would make of the practice table, built from the page's own
// view and truth instead of pixels: the status line, the hand in the reader's
// order, the discard card, melded ranks, drop and meld-card points, the
// natural-canasta flag (kept until the table is lost, as the reader keeps it).
// `reader` carries what the reader keeps from scan to scan.

import { ANCHOR, DIALOG_ICON, DIALOG_SLOT, SLOT, READ, MELD_CARD, contains } from '../../practice/page/layout.js';

const ax = ANCHOR.x;
const ay = ANCHOR.y;
const SLOT_OF = { 8: 'meld', 9: 'middle', 10: 'discard', 11: 'stock' };

// Where the reader puts the top discard card: the centre of its index box.
export const DISCARD_INDEX = { x: ax + 225, y: ay - 290 };

function statusOf(truth) {
  const status = Array(17).fill('.');
  const s = truth.screen;
  if (s === 1 || s === 2 || s === 4) status[s] = 'X';
  if (s === 3) {
    status[7] = 'X';
    if (truth.winMarker) status[15] = 'X';
  }
  if (s === 5) {
    if (truth.buttons.meld) status[8] = 'X';
    if (truth.buttons.middle) status[9] = 'X';
    if (truth.buttons.discard) status[10] = 'X';
    if (truth.buttons.stock && truth.hand.length) status[11] = 'X';
  }
  return status;
}

function meldCardPoints(view, origin) {
  const points = [];
  for (const row of view.meldRows) {
    for (const at of row.cardsAt) {
      const area = { left: at.x + 1, top: at.y + 1, right: at.x + MELD_CARD.indexWidth, bottom: at.y + MELD_CARD.indexHeight };
      const r = READ.meldCardPoints;
      if (area.left > r.left && area.right < r.right && area.top > r.top && area.bottom < r.bottom) {
        points.push([at.x + 5 + origin.x, at.y + 7 + origin.y]);
      }
    }
  }
  return points;
}

// readsPile: the reader reads the top discard card (it does so with the
// natural-canasta setting on, and for the stronger play).
export function readingOf(session, reader, readsPile, origin) {
  const truth = session.truth();
  const view = session.view();
  const status = statusOf(truth);
  const onTable = truth.screen === 5;
  if (!onTable) {
    reader.naturalCanastaSeen = false;
    reader.discardCards = [];
    return {
      status: status.join(''), hand: reader.hand, discardCards: [], discardRank: 46, meldRanks: [],
      meldDropPoints: [], meldCardPoints: [], naturalCanastaSeen: false,
    };
  }
  const hand = [...truth.hand].sort((a, b) => a.y - b.y || a.x - b.x).map((c) => ({
    rank: c.rank, selected: c.raised, upperRow: c.upperRow, x: c.x + origin.x, y: c.y + origin.y,
  }));
  if (readsPile && hand.length) {
    const top = view.discard.top && view.discard.offered ? view.discard.top : null;
    reader.discardCards = top ? [{ rank: top.rank, selected: false, upperRow: false, x: DISCARD_INDEX.x + origin.x, y: DISCARD_INDEX.y + origin.y }] : [];
  }
  if (status[11] === 'X' && reader.discardCards.length) hand.push({ ...reader.discardCards.at(-1) });
  reader.hand = hand;
  if (truth.naturalCanasta) reader.naturalCanastaSeen = true;
  const drops = view.meldRows.filter((row) => row.marker).slice(0, 2).map((row) => [ax - 18 + origin.x, row.top + 9 + origin.y]);
  return {
    status: status.join(''),
    hand,
    discardCards: reader.discardCards,
    discardRank: truth.discardRank,
    meldRanks: truth.meldRanks,
    meldDropPoints: drops,
    meldCardPoints: truth.meldRanks.length ? meldCardPoints(view, origin) : [],
    naturalCanastaSeen: reader.naturalCanastaSeen,
  };
}

// The page rectangle the executor clicks into for a button action.
export function slotRect(action, screen) {
  if (action >= 8 && action <= 11) return SLOT[SLOT_OF[action]];
  if (action === 7) return DIALOG_SLOT[3](DIALOG_ICON[3]);
  if (action === 1 || action === 2 || action === 4) return DIALOG_SLOT[action](DIALOG_ICON[action]);
  throw new Error(`no slot for action ${action} on screen ${screen}`);
}

export { contains };
