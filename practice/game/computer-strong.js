// The stronger computer player (level 2): level 1's draws, melds and going
// out, with a discard that guards the pile. Against level 1 the pile decides
// most hands (the side that takes it more often makes the first canasta and
// goes out), so this player weighs every card by the chance that the next
// opponent takes the pile with it (pile-odds.js) times what the pile would
// give them, against what holding the card is worth; and it freezes a pile
// grown worth guarding with a two when every other card would risk it.
// Level 1's other habits stay on purpose: in seeded matches against it,
// waiting for a second canasta, opening with fewer wild cards or letting
// two-card piles pass each lost more games than they won.

import { chooseAction } from './computer.js';
import { cardValue, isBlackThree, isWild } from './cards.js';
import { pileOdds } from './pile-odds.js';

// What each card of the pile, the thrown one included, is worth to the side
// that takes it.
const PILE_CARD = 40;
// Holding a card: per other card of its rank in the hand, and per point of
// its value (cards for the first meld and for melds of worth).
const PAIR_KEEP = 25;
const VALUE_KEEP = 0.5;
// Keeping a card that is safe to throw now is worth something later, when
// the pile has grown.
const SAFE_LATER = 30;
// A black three blocks the next player: nearly always the first card out.
const BLACK_THREE = 8;
// A wild card is thrown only to freeze a pile of this many cards (with it)
// that is not frozen yet, and only when every other card costs more.
const FREEZE_PILE = 5;
const FREEZE_COST = 60;
const NEVER = 1000;

export function chooseStrongAction(view) {
  const action = chooseAction(view);
  return action.type === 'discard' ? { type: 'discard', cardId: chooseSafeDiscard(view).id } : action;
}

export function chooseSafeDiscard(view) {
  const odds = pileOdds(view);
  const pileWorth = PILE_CARD * (view.discardPile.length + 1);
  const freezing = !view.pileFrozen && view.discardPile.length + 1 >= FREEZE_PILE;
  const cost = (card) => {
    if (isWild(card)) return (freezing ? FREEZE_COST : NEVER) + cardValue(card);
    if (isBlackThree(card)) return BLACK_THREE;
    const chance = odds(card.rank);
    return keepWorth(view, card) + chance * pileWorth + SAFE_LATER * (1 - chance);
  };
  return [...view.hand].sort((a, b) => cost(a) - cost(b) || a.id - b.id)[0];
}

function keepWorth(view, card) {
  const copies = view.hand.filter((held) => held.rank === card.rank).length;
  return PAIR_KEEP * (copies - 1) + VALUE_KEEP * cardValue(card);
}
