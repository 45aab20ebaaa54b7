// What the person may do right now, from the game and the raised cards. The
// page shows a button only while pressing it would be accepted, so every
// press the reader sees offered makes progress.

import { isWild } from '../game/cards.js';
import { hasCanasta } from '../game/rules.js';
import { arrangeRaised, stuckDiscard } from './arrange.js';

const PERSON = 0;
const SIDE = 0;

export const isPersonsTurn = (game, phase) => game.currentSeat === PERSON && game.phase === phase;

export function selectedCards(game, selected) {
  return game.hands[PERSON].filter((card) => selected.has(card.id));
}

// The middle button lays the raised cards off onto the side's melds: naturals
// onto the meld of their rank, wild cards onto the meld of the one natural
// rank raised with them, or, raised alone, onto the side's meld that takes them
// best (not a natural canasta while another meld can). Returns the list of
// { rank, cardIds } steps, or null when no such lay-off is possible.
export function planLayOff(game, selected) {
  const cards = selectedCards(game, selected);
  if (cards.length === 0) return null;
  const melds = game.melds[SIDE];
  const naturals = cards.filter((card) => !isWild(card));
  const wilds = cards.filter(isWild);
  const byRank = new Map();
  for (const card of naturals) {
    if (!melds[card.rank]) return null;
    byRank.set(card.rank, [...(byRank.get(card.rank) ?? []), card.id]);
  }
  if (wilds.length > 0) {
    const target = byRank.size === 1 ? [...byRank.keys()][0] : (byRank.size === 0 ? wildTarget(game, wilds) : null);
    if (!target) return null;
    byRank.set(target, [...(byRank.get(target) ?? []), ...wilds.map((card) => card.id)]);
  }
  const steps = [...byRank].map(([rank, cardIds]) => ({ rank, cardIds }));
  return stepsValid(game, steps) ? steps : null;
}

function wildTarget(game, wilds) {
  const ids = wilds.map((card) => card.id);
  const candidates = Object.values(game.melds[SIDE])
    .filter((meld) => game.canLayOff(ids, meld.rank).ok)
    .sort((a, b) => (a.canasta === 'natural') - (b.canasta === 'natural') || b.cards.length - a.cards.length);
  return candidates.length ? candidates[0].rank : null;
}

// Each step is checked on a copy of the game so later steps see the earlier
// ones applied (hand size after the whole lay-off, canastas made on the way).
function stepsValid(game, steps) {
  if (steps.length === 1) return game.canLayOff(steps[0].cardIds, steps[0].rank).ok;
  const trial = game.constructor.fromSnapshot(game.snapshot());
  return steps.every((step) => trial.layOff(step.cardIds, step.rank).ok);
}

// The card the discard button throws: the one raised card, or one of several
// raised cards that are stuck (see stuckDiscard); null when it is not offered.
export function discardChoice(game, selected) {
  if (!isPersonsTurn(game, 'play')) return null;
  const cards = selectedCards(game, selected);
  if (cards.length === 1) return game.canDiscard(cards[0].id).ok ? cards[0] : null;
  return stuckDiscard(game, cards);
}

// The buttons offered and the stock: { meld, middle, discard, stock }.
export function offers(game, selected) {
  const cards = selectedCards(game, selected);
  const playing = isPersonsTurn(game, 'play');
  return {
    meld: playing && cards.length > 0 && arrangeRaised(game, cards) !== null,
    middle: playing && planLayOff(game, selected) !== null,
    discard: discardChoice(game, selected) !== null,
    stock: isPersonsTurn(game, 'draw') && game.canDraw().ok,
  };
}

// Whether a click on the top discard would take the pile now. The page draws
// the top card bright only then, so a player who reads the pile from the
// screen never asks for a pile the rules keep from them.
export function pileOffered(game, selected) {
  if (!isPersonsTurn(game, 'draw')) return false;
  return pileSelections(game, selected).some((selection) => game.canTakePile(selection).ok);
}

// Selections to try when the person clicks the top discard card: the raised
// cards first; failing that, what the rules ask for, from the hand.
export function pileSelections(game, selected) {
  const top = game.topDiscard;
  if (!top) return [];
  const hand = game.hands[PERSON];
  const raised = selectedCards(game, selected).map((card) => card.id);
  const naturals = hand.filter((card) => card.rank === top.rank).map((card) => card.id);
  const wild = hand.filter(isWild).map((card) => card.id);
  const tries = [raised, [], naturals.slice(0, 2), naturals];
  if (naturals.length >= 1 && wild.length >= 1) tries.push([naturals[0], wild[0]]);
  const seen = new Set();
  return tries.filter((ids) => {
    const key = ids.join(',');
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

// Melds of the side onto which the person could lay a wild card now, without
// spoiling a natural canasta: these carry the orange marker. Only in the
// person's play phase, and only while the hand keeps enough cards (two after
// the wild card, or the side may go out), so a click on a marker with a wild
// card raised always lays it down.
export function meldsTakingWild(game) {
  if (!isPersonsTurn(game, 'play')) return [];
  if (game.hands[PERSON].length < 3 && !hasCanasta(game.melds[SIDE])) return [];
  return Object.values(game.melds[SIDE]).filter((meld) => meld.canasta !== 'natural'
    && meld.cards.filter(isWild).length < 3);
}
