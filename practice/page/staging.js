// For tools only (the control command pileTop): puts a chosen card on top of
// the discard pile, so that the capture can have the page draw every rank in
// both inks there. The card comes from the stock, or from a computer seat's
// hand, which gets the stock's top card in its place; every card stays in
// play once.

import { isWild, isRedThree } from '../game/cards.js';

const fail = (error) => ({ ok: false, error });

export function stageTopDiscard(game, rank, suit) {
  const wanted = (card) => card.rank === rank && (card.suit ?? null) === suit;
  const inStock = game.stock.findIndex(wanted);
  let card;
  if (inStock >= 0) {
    [card] = game.stock.splice(inStock, 1);
  } else {
    const seat = [1, 2, 3].find((s) => game.hands[s].some(wanted));
    if (seat === undefined || game.stock.length === 0) return fail(`no ${rank}${suit ?? ''} left to stage`);
    card = game.hands[seat].find(wanted);
    game.hands[seat] = [...game.hands[seat].filter((held) => held !== card), game.stock.pop()];
  }
  game.discardPile.push(card);
  if (isWild(card) || isRedThree(card)) game.pileFrozen = true;
  return { ok: true };
}
