// The card table's geometry against the reader's rules: where a card's white
// face starts decides what the reader takes it for, and each drawn element
// must lie inside the rectangle the reader measures.
import test from 'node:test';
import assert from 'node:assert/strict';
import { layoutHand, rowStep } from '../page/hand-layout.js';
import {
  READ, SLOT, GEAR_CENTRE, BUTTON, CARD, MELD_CARD, MELD_LEFT, meldStrip, meldRowTop, MELD_MARKER, CANASTA_MARKER,
  DISCARD_CARD, DISCARD_BIG_INDEX, STOCK_CARD, STOCK_PALE_AREA, DIALOG_ICON, DIALOG_SLOT, PAGE, homeIconCentre, BREAK_SLOT,
} from '../page/layout.js';
import { DIALOG_BUTTON } from '../page/paint/dialogs.js';
import { breakButtons } from '../page/site-pages.js';

const within = (inner, outer) => inner.left >= outer.left && inner.right <= outer.right
  && inner.top >= outer.top && inner.bottom <= outer.bottom;
const strictlyWithin = (inner, outer) => inner.left > outer.left && inner.right < outer.right
  && inner.top > outer.top && inner.bottom < outer.bottom;

// The reader's flags from the top edge t of a card's white face in the hand rectangle.
const readerFlags = (t) => ({ selected: t <= 14 || (t >= 30 && t <= 38), upperRow: t < 27 });

const hand = (n) => Array.from({ length: n }, (_, i) => ({ id: i, rank: 'K', suit: 'S' }));

test('each card reads with the raise and row the page gives it, for every hand size', () => {
  for (const n of [1, 2, 11, 23, 40, 54]) {
    for (const raisedEvery of [1, 2, 3, 0]) {
      const raised = new Set(raisedEvery ? hand(n).filter((c) => c.id % raisedEvery === 0).map((c) => c.id) : []);
      for (const p of layoutHand(hand(n), raised, 0.7)) {
        const t = p.y + 2 - READ.hand.top;
        assert.deepEqual(readerFlags(t), { selected: p.raised, upperRow: p.upperRow }, `n=${n} card ${p.card.id}`);
      }
    }
  }
});

test('card faces stay inside the hand rectangle without touching it, and within the blob limits', () => {
  for (const n of [1, 11, 30, 54]) {
    const placed = layoutHand(hand(n), new Set([0, 1, n - 1]), 0.9);
    for (const p of placed) {
      const face = { left: Math.floor(p.x) + 1, top: p.y + 2, right: Math.ceil(p.x + p.width) - 2, bottom: p.y + p.height - 3 };
      assert.ok(strictlyWithin(face, READ.hand), `n=${n} card ${p.card.id}`);
    }
  }
});

test('neighbouring cards leave the 16 pixel index box of each card clear', () => {
  for (const n of [4, 11, 27, 54]) {
    const step = rowStep(Math.ceil(n / 2));
    assert.ok(step >= 18, `n=${n} step ${step}`);
    assert.ok(step <= 60);
  }
});

test('a card covered by a raised card of the lower row still shows a face of 18 rows', () => {
  const upperFaceTop = layoutHand(hand(2), new Set())[0].y + 2;
  const lowerRaisedFrame = layoutHand(hand(2), new Set([1]))[1].y;
  assert.ok(lowerRaisedFrame - 1 - upperFaceTop >= 18);
});

test('meld rows: index areas inside the card-point rectangle, glyph rows inside each strip, rows apart', () => {
  for (let k = 0; k < 12; k += 1) {
    const top = meldRowTop(k);
    const area = { left: MELD_LEFT + 1, top: top + 1, right: MELD_LEFT + MELD_CARD.indexWidth, bottom: top + MELD_CARD.indexHeight };
    assert.ok(strictlyWithin(area, READ.meldCardPoints), `row ${k}`);
    const strip = meldStrip(k);
    assert.ok(strip.top >= top + 3 && strip.bottom <= top + 11, `strip ${k}`);
    if (k < 11) assert.ok(meldRowTop(k + 1) >= top + MELD_CARD.height, `rows ${k} and ${k + 1} overlap`);
    const marker = { left: MELD_MARKER.left, top: top + 2, right: MELD_MARKER.left + MELD_MARKER.width - 1, bottom: top + 2 + MELD_MARKER.height - 1 };
    assert.ok(strictlyWithin(marker, READ.meldDropPoints), `marker ${k}`);
    const diamond = { left: CANASTA_MARKER.left, top: top + 2, right: CANASTA_MARKER.left + CANASTA_MARKER.size, bottom: top + 2 + CANASTA_MARKER.size };
    assert.ok(strictlyWithin(diamond, READ.naturalCanasta), `diamond ${k}`);
  }
  // Six mini cards, the most a meld shows before it becomes a canasta, still end inside.
  assert.ok(MELD_LEFT + 5 * MELD_CARD.step + MELD_CARD.width - 1 < READ.meldCardPoints.right + 30);
});

test('buttons, stock, pale area and discard pile sit where the reader looks', () => {
  for (const name of ['meld', 'middle', 'discard']) assert.ok(within(BUTTON[name], SLOT[name]), name);
  const stock = { left: STOCK_CARD.x, top: STOCK_CARD.y, right: STOCK_CARD.x + STOCK_CARD.width - 1, bottom: STOCK_CARD.y + STOCK_CARD.height - 1 };
  assert.ok(stock.top < SLOT.stock.top && stock.bottom > SLOT.stock.bottom, 'the stock card spans the slot\'s rows');
  assert.ok(stock.left > READ.stockPale.right && stock.right < READ.discardCards.left, 'between pale area and pile');
  assert.ok(within(READ.stockPale, STOCK_PALE_AREA));
  const discardFace = { left: DISCARD_CARD.x + 2, top: DISCARD_CARD.y + 2, right: DISCARD_CARD.x + DISCARD_CARD.width - 3, bottom: DISCARD_CARD.y + DISCARD_CARD.height - 3 };
  assert.ok(strictlyWithin(discardFace, READ.discardCards));
  assert.ok(strictlyWithin(DISCARD_BIG_INDEX, READ.discardRank));
  // The big index keeps clear of the small corner index box of the discard face.
  assert.ok(DISCARD_BIG_INDEX.left >= discardFace.left + 16);
});

test('every icon lies inside the quarter of the window the reader searches for it', () => {
  // App-mode window frames: the page starts at (fx, fy) of the outer window.
  for (const [fx, fy] of [[0, 0], [1, 24], [4, 30]]) {
    const W = PAGE.width + 2 * fx;
    const H = PAGE.height + fy + fx;
    const box = (c) => ({ left: c.x + fx - 9, top: c.y + fy - 9, right: c.x + fx + 9, bottom: c.y + fy + 9 });
    const quarter = {
      topLeft: { left: 0, top: 0, right: Math.floor(W / 2), bottom: Math.floor(H / 2) },
      topRight: { left: Math.floor(W / 2), top: 0, right: W, bottom: Math.floor(H / 2) },
      bottomLeft: { left: 0, top: Math.floor(H / 2), right: Math.floor(W / 2), bottom: H },
    };
    assert.ok(within(box(GEAR_CENTRE), quarter.bottomLeft), 'gear');
    assert.ok(within(box(DIALOG_ICON[1]), quarter.topRight), 'close cross');
    assert.ok(within(box(DIALOG_ICON[3]), quarter.topLeft), 'sparkle');
    assert.ok(within(box(DIALOG_ICON[4]), quarter.bottomLeft), 'picture corner');
    const home = homeIconCentre(PAGE.width);
    const homeBox = { left: home.x + fx - 11, top: home.y + fy - 11, right: home.x + fx + 11, bottom: home.y + fy + 11 };
    assert.ok(within(homeBox, { left: W - 60, top: 70, right: W, bottom: 375 }), 'home icon');
  }
});

test('the clock and the picture corner cover the gear, within the reader\'s box around its last find', () => {
  for (const kind of [2, 4]) assert.deepEqual(DIALOG_ICON[kind], GEAR_CENTRE, `dialog ${kind}`);
});

test('dialog buttons, the continue button and the win marker sit inside their slots, on the page', () => {
  const page = { left: 0, top: 0, right: PAGE.width - 1, bottom: PAGE.height - 1 };
  for (const kind of [1, 2, 4, 3]) {
    const slot = DIALOG_SLOT[kind](DIALOG_ICON[kind]);
    assert.ok(within(DIALOG_BUTTON[kind], slot), `dialog ${kind}`);
    assert.ok(within(slot, page), `dialog ${kind} slot on the page`);
  }
  assert.ok(within(DIALOG_SLOT.win(DIALOG_ICON[3]), page), 'win marker slot on the page');
  for (const width of [PAGE.width, 1000]) {
    const h = homeIconCentre(width);
    const b = breakButtons(width);
    assert.ok(within(b.continue, BREAK_SLOT.continue(h)), 'continue');
    assert.ok(within(b.back, BREAK_SLOT.back(h)), 'back');
    assert.ok(b.continue.bottom < PAGE.height);
  }
});

test('card size keeps the visible face within the reader blob limits', () => {
  assert.ok(CARD.width - 3 <= 60 && CARD.height - 4 <= 85);
  assert.ok(DISCARD_CARD.width - 3 <= 60 && DISCARD_CARD.height - 4 <= 85);
});
