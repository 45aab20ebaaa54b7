// What one click on the card table does, as a pure step: from the game, the
// raised cards and the thing clicked (click-map.js) to the game's answer and
// the cards left raised. A refused request lowers the raised cards, so that
// whoever plays sees a change and thinks again instead of repeating it.

import { clickCard } from './selection.js';
import { planLayOff, pileSelections, selectedCards, discardChoice, isPersonsTurn } from './offers.js';
import { arrangeRaised } from './arrange.js';

const fail = (error) => ({ ok: false, error });

// Returns { result: { ok, error? }, selected: Set of raised ids afterwards }.
// Hand cards are raised and lowered only in the person's turn: the raised
// cards are put down when the turn begins, and a card raised while others
// play would only lead to requests the rules must refuse.
export function clickTable(game, selected, target, shift) {
  if (target.type === 'hand') {
    const myTurn = isPersonsTurn(game, 'draw') || isPersonsTurn(game, 'play');
    return { result: { ok: true }, selected: myTurn ? clickCard(selected, target.id, shift) : new Set(selected) };
  }
  const { result, keep = [] } = request(game, selected, target);
  const inHand = new Set(game.hands[0].map((card) => card.id));
  return { result, selected: new Set(result.ok ? keep.filter((id) => inHand.has(id)) : []) };
}

function request(game, selected, target) {
  switch (target.type) {
    case 'stock': return { result: game.drawFromStock() };
    case 'discard': return { result: takePile(game, selected) };
    case 'meld': return layDown(game, selected, target.rank);
    case 'button':
      if (target.name === 'meld') return layDown(game, selected, null);
      if (target.name === 'discard') return { result: discard(game, selected) };
      return { result: layOffSelection(game, selected) };
    default: return { result: fail('Nothing to do there.') };
  }
}

// The meld button and a click beside or on one of the side's melds: the
// raised cards go onto the clicked meld when they fit it, otherwise down as
// the melds they form; what cannot go down stays raised.
function layDown(game, selected, clickedRank) {
  const cards = selectedCards(game, selected);
  if (cards.length === 0) return { result: fail('Select the cards to meld.') };
  const ids = cards.map((card) => card.id);
  const plan = arrangeRaised(game, cards, { clickedRank });
  if (!plan) return { result: clickedRank ? game.canLayOff(ids, clickedRank) : game.canMeld(ids) };
  return { result: game.meld(plan.groups), keep: plan.leftover };
}

function discard(game, selected) {
  const card = discardChoice(game, selected);
  if (card) return game.discard(card.id);
  const cards = selectedCards(game, selected);
  return cards.length === 1 ? game.discard(cards[0].id) : fail('Select the card to discard.');
}

// The top discard takes the pile: with the raised cards if they do, else
// with what the rules ask for from the hand.
function takePile(game, selected) {
  let last = fail('There is no discard pile to take.');
  for (const selection of pileSelections(game, selected)) {
    last = game.canTakePile(selection);
    if (last.ok) return game.takePile(selection);
  }
  return last;
}

function layOffSelection(game, selected) {
  const steps = planLayOff(game, selected);
  if (!steps) return fail('Those cards cannot be laid off.');
  for (const step of steps) {
    const result = game.layOff(step.cardIds, step.rank);
    if (!result.ok) return result;
  }
  return { ok: true };
}
