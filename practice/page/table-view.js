// Everything the card table shows, computed from the game and the page's own
// state: the painter draws it, the click map hit-tests it and the debug hook
// reports it. Pure.

import { MELD_RANKS, isWild, isRedThree } from '../game/cards.js';
import { layoutHand, indexCentre } from './hand-layout.js';
import { offers, meldsTakingWild, isPersonsTurn, pileOffered } from './offers.js';
import {
  BUTTON, DISCARD_CARD, MELD_CARD, MELD_LEFT, MELD_MARKER, STOCK_CARD, meldRowTop, CANASTA_MARKER,
} from './layout.js';
import { moveLog } from './move-log.js';
import { turnPrompt, pileNote } from './turn-prompt.js';

const SIDE = 0;

// A sub-pixel shift that changes with every hand and with the size of the hand,
// so the indices are not always anti-aliased the same way.
export const handOffset = (seed, handNumber, size) => ((seed * 7 + handNumber * 3 + size * 5) % 10) / 10;

// Mini cards of one meld row: naturals first, then wild cards.
function meldRow(meld) {
  const naturals = meld.cards.filter((card) => !isWild(card));
  const wilds = meld.cards.filter(isWild);
  return [...naturals, ...wilds];
}

export function buildMeldRows(game, side) {
  const rows = [];
  MELD_RANKS.forEach((rank, k) => {
    const top = meldRowTop(k);
    if (rank === '3') {
      const threes = game.redThrees[side].filter(isRedThree);
      if (threes.length) rows.push({ k, rank, top, cards: threes, canasta: null, count: threes.length });
      return;
    }
    const meld = game.melds[side][rank];
    if (!meld) return;
    const ordered = meldRow(meld);
    const cards = meld.canasta ? [ordered.find((card) => !isWild(card)) ?? ordered[0]] : ordered;
    rows.push({ k, rank, top, cards, canasta: meld.canasta, count: meld.cards.length });
  });
  return rows;
}

export function buildTableView(game, ui) {
  const selected = ui.selected;
  const hand = game.hands[0];
  const offset = handOffset(ui.seed ?? 1, game.handNumber, hand.length);
  const placed = layoutHand(hand, selected, offset);
  const offered = offers(game, selected);
  const wildTakers = new Set(meldsTakingWild(game).map((meld) => meld.rank));
  const rows = buildMeldRows(game, SIDE).map((row) => ({
    ...row,
    marker: row.rank !== '3' && wildTakers.has(row.rank),
    cardsAt: row.cards.map((card, i) => ({ card, x: MELD_LEFT + i * MELD_CARD.step, y: row.top })),
  }));
  const view = {
    phase: game.phase,
    currentSeat: game.currentSeat,
    placed,
    offered,
    drawPhaseMine: isPersonsTurn(game, 'draw'),
    stock: { ...STOCK_CARD, count: game.stockCount },
    discard: {
      ...DISCARD_CARD, top: game.topDiscard, size: game.discardPile.length, frozen: game.pileFrozen, offered: pileOffered(game, selected),
    },
    meldRows: rows,
    opponentRows: buildMeldRows(game, 1),
    buttons: BUTTON,
    canastaMarker: CANASTA_MARKER,
    markerTab: MELD_MARKER,
    hover: ui.hover,
    handCounts: game.hands.map((h) => h.length),
    scores: game.scores,
    handNumber: game.handNumber,
    handScores: game.handScores,
    message: ui.message ?? '',
    notice: ui.notice ?? '',
    minimums: [0, 1].map((side) => game.minimumFor(side)),
    pileNote: pileNote(game),
    log: moveLog(game.events),
    menu: Boolean(ui.menu),
    pace: ui.pace,
  };
  view.prompt = turnPrompt(game, view);
  return view;
}

const RANK_NUMBER = { T: 10, J: 11, Q: 12, K: 13, A: 14 };
export const rankNumber = (rank) => RANK_NUMBER[rank] ?? Number(rank);

// The table's truth for tests, in the reader's terms.
export function tableTruth(game, view) {
  const top = game.topDiscard;
  return {
    buttons: { meld: view.offered.meld, middle: view.offered.middle, discard: view.offered.discard, stock: view.offered.stock },
    pileOffered: view.discard.offered,
    hand: view.placed.map((p) => ({
      id: p.card.id, rank: p.card.rank, suit: p.card.suit, raised: p.raised, upperRow: p.upperRow, ...indexCentre(p),
    })),
    topDiscard: top ? top.rank : null,
    discardRank: top && top.rank !== 'X' ? rankNumber(top.rank) : 0,
    meldRanks: view.meldRows.filter((row) => row.rank !== '3').map((row) => rankNumber(row.rank)).sort((a, b) => a - b),
    wildMarkers: view.meldRows.filter((row) => row.marker).map((row) => row.rank),
    naturalCanasta: view.meldRows.some((row) => row.canasta === 'natural'),
    score: [...game.scores],
    handNumber: game.handNumber,
    phase: game.phase,
    currentSeat: game.currentSeat,
    stockCount: game.stockCount,
  };
}
