// Pure rule checks of classic partnership Canasta. Nothing here knows about
// seats or turns; the table (game.js) feeds these with the cards involved.
// Every check answers { ok: true, ... } or { ok: false, error }.

import { isWild, isNatural, isRedThree, isBlackThree, sumValues } from './cards.js';

export const CANASTA_SIZE = 7;
export const MAX_WILDS = 3;
export const HAND_SIZE = 11;

const fail = (error) => ({ ok: false, error });

// Points a side's first meld of a hand must reach, from its game score.
export function initialMinimum(score) {
  if (score < 0) return 15;
  if (score < 1500) return 50;
  if (score < 3000) return 90;
  return 120;
}

export function canastaKind(cards) {
  if (cards.length < CANASTA_SIZE) return null;
  return cards.some(isWild) ? 'mixed' : 'natural';
}

// The natural rank a group of cards would meld as, or null when the naturals
// disagree or there are none.
export function meldRankOf(cards) {
  const ranks = new Set(cards.filter(isNatural).map((card) => card.rank));
  return ranks.size === 1 ? [...ranks][0] : null;
}

// Checks that `added` may join `existing` (empty for a new meld) as one meld.
// Black threes may form a meld only when the player is going out with it.
export function checkMeld(added, existing = [], { goingOut = false } = {}) {
  const cards = [...existing, ...added];
  if (added.length === 0) return fail('Select the cards to meld.');
  if (cards.some(isRedThree)) return fail('Red threes are never melded.');
  const rank = meldRankOf(cards);
  if (rank === null) {
    return cards.some(isNatural)
      ? fail('A meld holds natural cards of one rank only.')
      : fail('A meld needs at least two natural cards.');
  }
  const naturals = cards.filter(isNatural).length;
  const wilds = cards.length - naturals;
  if (cards.length < 3) return fail('A meld needs at least three cards.');
  if (naturals < 2) return fail('A meld needs at least two natural cards.');
  if (wilds > MAX_WILDS) return fail('A meld may hold at most three wild cards.');
  if (rank === '3') {
    if (wilds > 0) return fail('Black threes are melded without wild cards.');
    if (!goingOut) return fail('Black threes may be melded only when going out.');
  }
  return { ok: true, rank, canasta: canastaKind(cards) };
}

// Whether a side may take the discard pile with `fromHand` laid down with
// the top card. `pileFrozen` is the pile's own state (a wild card or red three
// in it); the pile is frozen for a side that has not melded as well.
// `existing` is the side's meld of the top card's rank, if any.
export function checkPileTake({ top, pileFrozen, sideHasMelded, existing = null, fromHand }) {
  if (!top) return fail('The discard pile is empty.');
  if (isBlackThree(top)) return fail('A black three blocks the discard pile.');
  if (isWild(top) || isRedThree(top)) return fail('The discard pile cannot be taken with that card on top.');
  if (fromHand.some((card) => isNatural(card) && card.rank !== top.rank)) {
    return fail('Only cards of the top card\'s rank and wild cards go with it.');
  }
  const naturals = fromHand.filter(isNatural).length;
  const wilds = fromHand.length - naturals;
  const frozen = pileFrozen || !sideHasMelded;
  if (frozen && naturals < 2) {
    return fail('The pile is frozen: it takes a natural pair matching the top card.');
  }
  if (!frozen && naturals < 2 && !(naturals === 1 && wilds >= 1) && !existing) {
    return fail('Taking the pile needs a pair of the top card, or a meld of its rank.');
  }
  const meld = checkMeld([top, ...fromHand], existing ? existing.cards : []);
  if (!meld.ok) return meld;
  return { ok: true, rank: top.rank, frozen, canasta: meld.canasta };
}

// Splits a flat selection into melds: one per natural rank. Wild cards go
// with the only rank present; with several ranks they are ambiguous.
export function groupByRank(cards) {
  const ranks = [...new Set(cards.filter(isNatural).map((card) => card.rank))];
  const wilds = cards.filter(isWild);
  if (ranks.length === 0) return wilds.length ? fail('A meld needs at least two natural cards.') : fail('Select the cards to meld.');
  if (ranks.length > 1 && wilds.length > 0) {
    return fail('With several ranks, say which meld each wild card joins.');
  }
  const groups = ranks.map((rank) => cards.filter((card) => card.rank === rank));
  if (wilds.length) groups[0].push(...wilds);
  return { ok: true, groups };
}

export function hasCanasta(melds) {
  return Object.values(melds).some((meld) => meld.canasta !== null);
}

// Red-three bonus of a side: 100 each, 800 for all four, a penalty instead
// when the side has not melded by the end of the hand.
export function redThreeScore(count, sideHasMelded) {
  const points = count === 4 ? 800 : count * 100;
  return sideHasMelded ? points : -points;
}

// Score of one side for one hand. `melds` is the side's object of melds,
// `inHand` the cards left in both partners' hands, `wentOut` one of
// null, 'out' or 'concealed'.
export function scoreSide({ melds, redThreeCount, inHand, wentOut }) {
  const meldList = Object.values(melds);
  const canastas = meldList.reduce(
    (total, meld) => total + (meld.canasta === 'natural' ? 500 : meld.canasta === 'mixed' ? 300 : 0), 0);
  const melded = meldList.reduce((total, meld) => total + sumValues(meld.cards), 0);
  const redThrees = redThreeScore(redThreeCount, meldList.length > 0);
  const goingOut = wentOut === 'concealed' ? 200 : wentOut === 'out' ? 100 : 0;
  const handPenalty = sumValues(inHand);
  return {
    canastas, redThrees, goingOut, melded, inHand: handPenalty,
    total: canastas + redThrees + goingOut + melded - handPenalty,
  };
}
