// Which thing of the card table a click at page point (x, y) lands on. Pure.

import { cardAt } from './hand-layout.js';
import { contains, MELD_HIT, MELD_CARD, SLOT } from './layout.js';

// Buttons and the stock answer anywhere in the reader's slot rectangle, a
// little larger than what is drawn, because the assistant clicks a random
// point of that rectangle.
export function targetAt(view, x, y) {
  for (const name of ['meld', 'middle', 'discard']) {
    if (view.offered[name] && contains(SLOT[name], x, y)) return { type: 'button', name };
  }
  const card = cardAt(view.placed, x, y);
  if (card) return { type: 'hand', id: card.card.id };
  const s = view.stock;
  if (s.count > 0 && contains(SLOT.stock, x, y)) return { type: 'stock' };
  if (x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height) return { type: 'stock' };
  const d = view.discard;
  if (d.top && x >= d.x && x < d.x + d.width && y >= d.y && y < d.y + d.height) return { type: 'discard' };
  // Beside or on a meld: the whole band of the row, from left of its cards to
  // past its marker.
  for (const row of view.meldRows) {
    if (row.rank === '3') continue;
    if (x >= MELD_HIT.left && x <= MELD_HIT.right && y >= row.top - 1 && y <= row.top + MELD_CARD.height) {
      return { type: 'meld', rank: row.rank };
    }
  }
  return null;
}
