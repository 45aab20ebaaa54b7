// Places the person's hand in two overlapping rows of cards. Pure: the same
// hand, selection and offset always give the same positions, which the page
// draws, hit-tests and reports through its debug hook.

import { CARD, HAND_LEFT, HAND_RIGHT_LIMIT, HAND_TOP } from './layout.js';

const WIDEST_STEP = 44;

// The horizontal step between the cards of a row of `count` cards; shrinks so
// the row always ends inside the reading rectangle. Deliberately fractional.
export function rowStep(count) {
  if (count <= 1) return 0;
  return Math.min(WIDEST_STEP, (HAND_RIGHT_LIMIT - HAND_LEFT) / (count - 1));
}

// cards: the hand in display order; raised: Set of raised card ids;
// offset: sub-pixel shift in [0, 1) that varies from hand to hand so the
// anti-aliasing of the indices varies too.
// Returns one entry per card, in drawing order (later entries lie on top):
// { card, x, y, width, height, upperRow, raised }.
export function layoutHand(cards, raised, offset = 0) {
  const upperCount = Math.ceil(cards.length / 2);
  const rows = [cards.slice(0, upperCount), cards.slice(upperCount)];
  const placed = [];
  rows.forEach((row, r) => {
    const step = rowStep(row.length);
    const start = HAND_LEFT + offset + (r === 1 ? 0.5 : 0.25);
    row.forEach((card, i) => {
      const isRaised = raised.has(card.id);
      const upperRow = r === 0;
      const top = upperRow
        ? (isRaised ? HAND_TOP.upperRaised : HAND_TOP.upper)
        : (isRaised ? HAND_TOP.lowerRaised : HAND_TOP.lower);
      placed.push({
        card, x: start + i * step, y: top, width: CARD.width, height: CARD.height, upperRow, raised: isRaised,
      });
    });
  });
  return placed;
}

// The card drawn topmost under the point, or null.
export function cardAt(placed, x, y) {
  for (let i = placed.length - 1; i >= 0; i -= 1) {
    const p = placed[i];
    if (x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height) return p;
  }
  return null;
}

// Where the reader reports the card: the centre of its 16 x 17 index box,
// which starts one pixel inside the white face. The face starts where the
// 1.5 pixel frame ends: at that column itself when the frame covers no more
// than a quarter of it (it then still reads as white), else at the next.
export function indexCentre(p) {
  const edge = p.x + 1.5;
  const left = edge - Math.floor(edge) <= 0.25 ? Math.floor(edge) : Math.floor(edge) + 1;
  return { x: left + 9, y: p.y + 2 + 9 };
}
