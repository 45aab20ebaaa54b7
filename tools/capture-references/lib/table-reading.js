// Reads the card table of a capture the way the assistant's reader does,
// from the anchor (window coordinates). Card and discard indices come back as
// cut glyphs; `recognise` (glyph -> character) turns them into ranks when
// glyph tables are at hand.

import {
  copyRegion, countColour, keyColour, findBlobs, drawOutline, copyMask, cutGlyphs,
} from './reader.js';

const WHITE = 0xffffff;
const BLACK = 0x000000;
const GREEN = 0x00ff00;
export const INK_MAUVE = 0x885888;
export const INK_BLUE = 0x8a5718;

const rel = (a, l, t, r, b) => ({ left: a.x + l, top: a.y + t, right: a.x + r, bottom: a.y + b });

export const RECTS = (a) => ({
  hand: rel(a, -74, -141, 502, -12),
  discardCards: rel(a, 211, -312, 296, -205),
  discardRank: rel(a, 231, -299, 248, -285),
  meldDrop: rel(a, -28, -348, 199, -136),
  meldCards: rel(a, -63, -332, 24, -136),
  canasta: rel(a, -63, -332, 44, -136),
  stockPale: rel(a, 99, -274, 147, -236),
  meldStrip: (k) => rel(a, -59, -324 + 15 * k + Math.floor(k / 3), 7, -317 + 15 * k + Math.floor(k / 3)),
});

function readCards(capture, r, tolerance, limits, recognise, kind) {
  const region = copyRegion(capture, r);
  const mask = keyColour(region, WHITE, BLACK, tolerance);
  const blobs = findBlobs(mask, WHITE, ...limits, 52);
  const cards = [];
  for (const blob of blobs) {
    const l = blob.left;
    const t = blob.top;
    const box = { left: l + 1, top: t + 1, right: l + 16, bottom: t + 17 };
    drawOutline(mask, box, GREEN);
    const glyphs = cutGlyphs(copyMask(mask, box), BLACK);
    const rank = glyphs.length ? recognise(glyphs[0], 2010) : '.';
    const card = { l, t, glyphs, rank, x: r.left + l + 9, y: r.top + t + 9 };
    if (kind === 'hand') {
      card.selected = t <= 14 || (t >= 30 && t <= 38);
      card.upperRow = t < 27;
    } else {
      card.selected = t < 12;
      card.upperRow = false;
    }
    cards.push(card);
  }
  return cards;
}

export function readDiscardRank(capture, a, recognise) {
  const r = RECTS(a).discardRank;
  const ink = countColour(capture, r, INK_MAUVE, 45) > 0 ? INK_MAUVE : INK_BLUE;
  const glyphs = cutGlyphs(keyColour(copyRegion(capture, r), ink, WHITE, 45), ink);
  const text = glyphs.map((g) => recognise(g, 2011)).join('').replaceAll('.', '');
  let value = 0;
  for (const ch of text) if (ch >= '0' && ch <= '9') value = value * 10 + Number(ch);
  if (value === 0) value = { T: 10, J: 11, Q: 12, K: 13, A: 14 }[text[0]] ?? 0;
  return { ink, glyphs, text, value };
}

export function readTable(capture, a, recognise = () => '.') {
  const R = RECTS(a);
  const hand = readCards(capture, R.hand, 44, [10, 18, 60, 85], recognise, 'hand');
  const discardCards = readCards(capture, R.discardCards, 55, [10, 20, 60, 85], recognise, 'discard');
  const discardRank = readDiscardRank(capture, a, recognise);
  const dropMask = keyColour(copyRegion(capture, R.meldDrop), 0x217af4, BLACK, 25);
  const meldDropPoints = findBlobs(dropMask, 0x217af4, 15, 5, 100, 25, 1).map((b) => ({
    x: a.x - 18, y: R.meldDrop.top + b.top + Math.floor((b.bottom - b.top + 1) / 2) + 4,
  }));
  const meldRanks = [];
  const stripCounts = [];
  for (let k = 0; k < 12; k += 1) {
    const strip = R.meldStrip(k);
    const n = countColour(capture, strip, 0x10100f, 35) + countColour(capture, strip, 0x3e3e9f, 35);
    stripCounts.push(n);
    if (n >= 10 && k + 3 > 3) meldRanks.push(k + 3);
  }
  const cardMask = keyColour(copyRegion(capture, R.meldCards), 0xe9e6e3, BLACK, 35);
  const meldCardPoints = meldRanks.length
    ? findBlobs(cardMask, 0xe9e6e3, 8, 11, 13, 16, 100).map((b) => ({
      x: R.meldCards.left + b.left + Math.floor((b.right - b.left + 1) / 2),
      y: R.meldCards.top + b.top + Math.floor((b.bottom - b.top + 1) / 2),
    }))
    : [];
  const canastaMask = keyColour(copyRegion(capture, R.canasta), 0x8225dd, BLACK, 30);
  const naturalCanastaSeen = findBlobs(canastaMask, 0x8225dd, 2, 3, 16, 16, 10).length > 0;
  const stockPaleCount = countColour(capture, R.stockPale, 0xcad7f9, 45);
  return { hand, discardCards, discardRank, meldRanks, stripCounts, meldDropPoints, meldCardPoints, naturalCanastaSeen, stockPaleCount };
}
