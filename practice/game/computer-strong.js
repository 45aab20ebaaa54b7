// The stronger computer player (level 2): level 1's draws, melds and going
// out, with a discard that guards the pile. Between these players the pile
// decides most hands (the side that takes it more often makes the first
// canasta and goes out), so this player weighs every card by the chance that
// the next opponent takes the pile with it (pile-odds.js) times what the pile
// would give them, against what holding the card is worth; and it freezes a
// pile grown worth guarding with a wild card when every natural would risk it.
// Level 1's other habits stay on purpose: in seeded matches against level 1,
// players that waited for a second canasta or opened with fewer wild cards
// won fewer games than this one, and letting two-card piles pass changed
// nothing (game/README.md has the figures).

import { chooseAction } from './computer.js';
import { cardValue, isBlackThree, isWild } from './cards.js';
import { pileOdds } from './pile-odds.js';

// What the pile is worth to the side that takes it: each card already in it
// goes into their hand; the thrown card goes down with their own cards.
const PILE_CARD = 40;
const THROWN_CARD = 10;
// Holding a card: per other card of its rank in the hand, and per point of
// its value (cards for the first meld and for melds of worth).
const PAIR_KEEP = 25;
const VALUE_KEEP = 0.5;
// A wild card is thrown only to freeze a pile of this many cards (with it)
// that is not frozen yet, and only when every natural card costs more than
// this and the wild card's own value.
const FREEZE_PILE = 5;
const FREEZE_COST = 30;
const NEVER = 1000;

export function chooseStrongAction(view) {
  const action = chooseAction(view);
  return action.type === 'discard' ? { type: 'discard', cardId: chooseSafeDiscard(view).id } : action;
}

// A black three first: it blocks the next player. Then the card of least
// cost: what holding it is worth plus the chance that the next opponent takes
// the pile with it times what the pile gives them.
export function chooseSafeDiscard(view) {
  const odds = pileOdds(view);
  const pileWorth = PILE_CARD * view.discardPile.length + THROWN_CARD;
  const freezing = !view.pileFrozen && view.discardPile.length + 1 >= FREEZE_PILE;
  const cost = (card) => {
    if (isBlackThree(card)) return -NEVER;
    if (isWild(card)) return (freezing ? FREEZE_COST : NEVER) + cardValue(card);
    return keepWorth(view, card) + odds(card.rank) * pileWorth;
  };
  return [...view.hand].sort((a, b) => cost(a) - cost(b) || a.id - b.id)[0];
}

function keepWorth(view, card) {
  const copies = view.hand.filter((held) => held.rank === card.rank).length;
  return PAIR_KEEP * (copies - 1) + VALUE_KEEP * cardValue(card);
}
