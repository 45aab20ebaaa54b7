// The computer players' decision for one step, from what the seat may know
// (its own hand and the public table, see Game.viewFor). Deterministic: the
// same view always gives the same action. Every candidate is checked with
// view.check before it is chosen, so the table's rules stay the only judge.

import { cardValue, isBlackThree, isNatural, isWild, sumValues } from './cards.js';
import { CANASTA_SIZE, MAX_WILDS } from './rules.js';

export function chooseAction(view) {
  return view.phase === 'draw' ? chooseDraw(view) : choosePlay(view);
}

// ---- draw phase ------------------------------------------------------------

function chooseDraw(view) {
  for (const selection of pileTakeOptions(view)) {
    const action = { type: 'takePile', selection };
    if (view.check(action).ok) return action;
  }
  return { type: 'draw' };
}

// Ways to take the pile, best first: the top card onto a meld, with naturals
// only, and with a wild card only when the pile is worth spending it.
function pileTakeOptions(view) {
  const top = view.topDiscard;
  if (!top || isWild(top) || isBlackThree(top)) return [];
  const matching = view.hand.filter((card) => isNatural(card) && card.rank === top.rank);
  const wilds = wildsCheapestFirst(view.hand);
  const starts = [];
  if (view.melds[view.side][top.rank]) starts.push(matching);
  if (matching.length >= 2) starts.push(matching);
  const worthAWild = view.discardPile.length >= 3 || view.stockCount === 0;
  if (matching.length === 1 && wilds.length > 0 && worthAWild) starts.push([matching[0], wilds[0]]);
  return starts.map((withTop) => {
    if (view.minimum === 0) return [ids(withTop)];
    const groups = fillToMinimum(view, [[top, ...withTop]], view.minimum);
    if (!groups) return null;
    return [ids(groups[0].slice(1)), ...groups.slice(1).map(ids)];
  }).filter(Boolean);
}

// ---- play phase --------------------------------------------------------------

function choosePlay(view) {
  const candidates = view.minimum > 0
    ? [initialMeld(view)]
    : [goingOut(view), ...layOffNaturals(view), ...newNaturalMelds(view), ...completeCanastas(view)];
  for (const action of candidates) {
    if (action && view.check(action).ok) return action;
  }
  return { type: 'discard', cardId: chooseDiscard(view).id };
}

function initialMeld(view) {
  const groups = fillToMinimum(view, [], view.minimum);
  return groups && groups.length ? { type: 'meld', selection: groups.map(ids) } : null;
}

// Adds melds from the hand to `groups` (whose cards count already) until
// their value reaches `minimum`: natural melds first, then a wild card to a
// pair, then wild cards onto the melds. Null when the hand cannot do it.
function fillToMinimum(view, groups, minimum) {
  const result = groups.map((group) => [...group]);
  const used = new Set(result.flat().map((card) => card.id));
  const free = () => view.hand.filter((card) => !used.has(card.id));
  const total = () => sumValues(result.flat());
  const take = (cards) => cards.forEach((card) => used.add(card.id));
  for (const set of naturalSets(free(), 3)) {
    if (total() >= minimum) break;
    result.push(set);
    take(set);
  }
  for (const pair of naturalSets(free(), 2)) {
    const wild = wildsCheapestFirst(free())[0];
    if (total() >= minimum || !wild) break;
    const group = [...pair.slice(0, 2), wild];
    result.push(group);
    take(group);
  }
  for (const group of result) {
    while (total() < minimum && group.filter(isWild).length < MAX_WILDS) {
      const wild = wildsCheapestFirst(free())[0];
      if (!wild) break;
      group.push(wild);
      take([wild]);
    }
  }
  return total() >= minimum ? result : null;
}

// Everything down at once when the side can finish: lay-offs, natural melds,
// pairs with a wild card, then the wild cards left onto melds. Worth trying
// only when at most one card is left over for the discard.
function goingOut(view) {
  const melds = view.melds[view.side];
  const groups = new Map();
  const wildsIn = (rank) => (melds[rank]?.cards.filter(isWild).length ?? 0) + (groups.get(rank) ?? []).filter(isWild).length;
  for (const card of view.hand.filter((held) => isNatural(held) && melds[held.rank])) {
    groups.set(card.rank, [...(groups.get(card.rank) ?? []), card]);
  }
  let rest = view.hand.filter((card) => !(isNatural(card) && melds[card.rank]));
  for (const minimumSize of [3, 2]) {
    for (const set of naturalSets(rest, minimumSize)) {
      groups.set(set[0].rank, set);
      rest = rest.filter((card) => !set.includes(card));
    }
  }
  // Wild cards complete short groups first, then join any group with room.
  for (const wild of wildsCheapestFirst(rest)) {
    const open = [...groups.keys()].filter((rank) => wildsIn(rank) < MAX_WILDS);
    const short = open.find((rank) => !melds[rank] && groups.get(rank).length < 3);
    const rank = short ?? open[0];
    if (rank === undefined) break;
    groups.set(rank, [...groups.get(rank), wild]);
    rest = rest.filter((card) => card !== wild);
  }
  const blackThrees = rest.filter(isBlackThree);
  if (blackThrees.length >= 3) {
    groups.set('3', blackThrees);
    rest = rest.filter((card) => !isBlackThree(card));
  }
  if (rest.length > 1 || groups.size === 0) return null;
  return { type: 'meld', selection: [...groups.values()].map(ids) };
}

function layOffNaturals(view) {
  const melds = view.melds[view.side];
  return Object.keys(melds).flatMap((rank) => {
    const cards = view.hand.filter((card) => isNatural(card) && card.rank === rank);
    if (!cards.length) return [];
    // Fewer cards when the hand must keep two.
    return cards.map((_, dropped) => ({ type: 'layOff', rank, cardIds: ids(cards.slice(dropped)) }));
  });
}

function newNaturalMelds(view) {
  return naturalSets(view.hand, 3).map((set) => ({ type: 'meld', selection: ids(set) }));
}

// Wild cards are kept for finishing canastas: only a meld that they bring to
// seven cards gets them.
function completeCanastas(view) {
  const wilds = wildsCheapestFirst(view.hand);
  return Object.values(view.melds[view.side]).flatMap((meld) => {
    const needed = CANASTA_SIZE - meld.cards.length;
    if (meld.canasta || needed < 1 || needed > wilds.length) return [];
    if (meld.cards.filter(isWild).length + needed > MAX_WILDS) return [];
    return [{ type: 'layOff', rank: meld.rank, cardIds: ids(wilds.slice(0, needed)) }];
  });
}

// ---- discarding ------------------------------------------------------------------

// Lowest risk first: black threes, then cards the opponents cannot use to take
// the pile (no meld of theirs to lay it on, no pair of it left unseen), never
// a wild card while anything else is left; pairs are kept for melds.
export function chooseDiscard(view) {
  const opponentMelds = view.melds[1 - view.side];
  const pileRanks = view.discardPile.map((card) => card.rank);
  const risk = (card) => {
    if (isBlackThree(card)) return -1000;
    if (isWild(card)) return 1000 + cardValue(card);
    let score = cardValue(card);
    if (opponentMelds[card.rank]) score += view.pileFrozen ? 60 : 300;
    else if (copiesUnseen(view, card.rank) < 2) score -= 200;
    const copies = view.hand.filter((held) => held.rank === card.rank).length;
    score += 40 * (copies - 1);
    score -= 15 * pileRanks.filter((rank) => rank === card.rank).length;
    return score;
  };
  return [...view.hand].sort((a, b) => risk(a) - risk(b) || a.id - b.id)[0];
}

// ---- helpers -----------------------------------------------------------------------

const COPIES_PER_RANK = 8;

// Copies of a rank this seat has not seen (own hand, melds, discards): with
// fewer than two, no opponent can hold a natural pair of it.
function copiesUnseen(view, rank) {
  const seen = [
    ...view.hand, ...view.discardPile,
    ...view.melds.flatMap((side) => Object.values(side).flatMap((meld) => meld.cards)),
  ].filter((card) => card.rank === rank).length;
  return COPIES_PER_RANK - seen;
}

function ids(cards) {
  return cards.map((card) => card.id);
}

// Naturals of one rank (threes excluded) held at least `size` times, the most
// valuable ranks first.
function naturalSets(cards, size) {
  const byRank = new Map();
  for (const card of cards.filter((held) => isNatural(held) && held.rank !== '3')) {
    byRank.set(card.rank, [...(byRank.get(card.rank) ?? []), card]);
  }
  return [...byRank.values()]
    .filter((set) => set.length >= size)
    .sort((a, b) => sumValues(b) - sumValues(a) || a[0].id - b[0].id);
}

function wildsCheapestFirst(cards) {
  return cards.filter(isWild).sort((a, b) => cardValue(a) - cardValue(b) || a.id - b.id);
}
