// The chance that the next player takes the discard pile when a card of a
// given rank is put on top, from what this seat may know: the cards it has
// seen (its hand, the pile, every meld) and the next player's hand size. The
// next player's hand is taken as a random draw from the cards not seen, then
// weighed by what the pile shows of that player and by how the table's
// players take the pile.

import { isRedThree, isWild } from './cards.js';
import { initialMinimum } from './rules.js';

const COPIES_PER_RANK = 8;
const WILD_CARDS = 12;
// Red threes never stay in a hand, so they are no part of what a hand may hold.
const HELD_CARDS = 104;
// A player spends a wild card on the pile only when it holds this many cards.
const PILE_WORTH_A_WILD = 3;
// The pile shows, every fourth card down, what the next player threw (it held
// no pair of that rank, or it would have kept it) and what it let pass from
// this seat (it could not take it then).
const THREW = { gap: 2, factor: 0.2 };
const PASSED = { gap: 3, factor: 0.7 };

export function pileOdds(view) {
  const next = (view.seat + 1) % 4;
  const melds = view.melds[1 - view.side];
  const melded = Object.keys(melds).length > 0;
  const frozen = view.pileFrozen || !melded;
  const seen = [
    ...view.hand, ...view.discardPile,
    ...view.melds.flatMap((side) => Object.values(side).flatMap((meld) => meld.cards)),
  ].filter((card) => !isRedThree(card));
  const pool = HELD_CARDS - seen.length;
  const drawn = Math.min(view.handCounts[next], pool);
  const wildsUnseen = WILD_CARDS - seen.filter(isWild).length;
  const withWild = !frozen && view.discardPile.length + 1 >= PILE_WORTH_A_WILD;
  const firstMeld = melded ? 1 : firstMeldOdds(initialMinimum(view.scores[1 - view.side]));
  const fromTop = [...view.discardPile].reverse();
  const shown = (rank, { gap, factor }) => (fromTop.some((card, i) => card.rank === rank && i % 4 === gap) ? factor : 1);
  return (rank) => {
    if (!frozen && melds[rank]) return 1;
    const copies = COPIES_PER_RANK - seen.filter((card) => card.rank === rank).length;
    const none = chance(pool, copies, drawn, 0);
    const one = chance(pool, copies, drawn, 1);
    const wild = withWild ? 1 - chance(pool - copies, wildsUnseen, drawn - 1, 0) : 0;
    const odds = (1 - none - one + one * wild) * firstMeld;
    // Rounding may leave 1 - none - one a hair below zero.
    return Math.min(1, Math.max(0, odds * shown(rank, THREW) * shown(rank, PASSED)));
  };
}

// A side that has not melded takes the pile only with a pair and the rest of
// its first meld: the higher its minimum, the rarer that is.
function firstMeldOdds(minimum) {
  if (minimum <= 50) return 0.75;
  return minimum <= 90 ? 0.43 : 0.23;
}

// Chance that `drawn` cards dealt from `pool` hold exactly `hits` (0 or 1)
// of the `marked` cards among them.
export function chance(pool, marked, drawn, hits) {
  if (drawn < hits || marked < hits) return 0;
  let p = hits === 1 ? (marked * drawn) / pool : 1;
  const from = hits === 1 ? pool - 1 : pool;
  const unmarked = pool - marked;
  for (let i = 0; i < drawn - hits; i += 1) p *= Math.max(0, unmarked - i) / (from - i);
  return p;
}
