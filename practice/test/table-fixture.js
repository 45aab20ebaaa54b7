// Builds a table in a chosen position for rule scenarios. Cards are written
// as rank + suit ('KH', 'TS', '3C'), 'X' for a joker; each names a distinct
// card of the 108, and every card not placed goes to the stock in deck order.

import { Game } from '../game/game.js';
import { buildDeck } from '../game/cards.js';
import { canastaKind } from '../game/rules.js';

export function cardsFrom(pool, text) {
  if (!text) return [];
  return text.trim().split(/\s+/).map((name) => {
    const rank = name[0];
    const suit = rank === 'X' ? null : name[1];
    const index = pool.findIndex((card) => card.rank === rank && card.suit === suit);
    if (index < 0) throw new Error(`no card ${name} left`);
    return pool.splice(index, 1)[0];
  });
}

// options: hands {seat: text}, pile (bottom first), stockTop (last is drawn
// first), stockSize (cut the stock to this many), melds [{rank: text}, ...],
// redThrees [text, text], scores, seat, phase, pileFrozen, laidEarlier, target.
export function table(options = {}) {
  const game = new Game({ seed: 1, target: options.target ?? 5000, computerSeats: options.computerSeats ?? [] });
  const pool = buildDeck();
  game.hands = [0, 1, 2, 3].map((seat) => cardsFrom(pool, options.hands?.[seat]));
  game.discardPile = cardsFrom(pool, options.pile);
  game.melds = [0, 1].map((side) => Object.fromEntries(
    Object.entries(options.melds?.[side] ?? {}).map(([rank, text]) => {
      const cards = cardsFrom(pool, text);
      return [rank, { rank, cards, canasta: canastaKind(cards) }];
    })));
  game.redThrees = [0, 1].map((side) => cardsFrom(pool, options.redThrees?.[side]));
  const stockTop = cardsFrom(pool, options.stockTop);
  const rest = options.stockSize === undefined ? pool : pool.slice(0, Math.max(0, options.stockSize - stockTop.length));
  game.stock = [...rest, ...stockTop];
  game.scores = options.scores ?? [0, 0];
  game.currentSeat = options.seat ?? 0;
  game.phase = options.phase ?? 'draw';
  game.pileFrozen = options.pileFrozen ?? false;
  game.laidEarlier = options.laidEarlier ?? [false, false, false, false];
  game.laidThisTurn = {};
  game.handScores = null;
  return game;
}

// Ids of the seat's cards named by `text`, in the same notation.
export function idsOf(game, seat, text) {
  const pool = [...game.hands[seat]];
  return cardsFrom(pool, text).map((card) => card.id);
}

export function allCardIds(game) {
  return [
    ...game.hands.flat(), ...game.stock, ...game.discardPile,
    ...game.melds.flatMap((side) => Object.values(side).flatMap((meld) => meld.cards)),
    ...game.redThrees.flat(),
  ].map((card) => card.id);
}
