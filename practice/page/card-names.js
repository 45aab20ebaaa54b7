// How the page names seats and cards in its texts (the move log, the hand's
// result, the prompts). Pure.

import { isWild } from '../game/cards.js';

export const SEAT_NAMES = ['You', 'West', 'Partner', 'East'];
const SUIT_SYMBOLS = { S: '\u2660', H: '\u2665', D: '\u2666', C: '\u2663' };
const PLURALS = {
  3: 'threes', 4: 'fours', 5: 'fives', 6: 'sixes', 7: 'sevens', 8: 'eights', 9: 'nines',
  T: 'tens', J: 'jacks', Q: 'queens', K: 'kings', A: 'aces', 2: 'twos', X: 'jokers',
};

export const rankName = (rank) => (rank === 'T' ? '10' : rank === 'X' ? 'Joker' : rank);
export const rankPlural = (rank) => PLURALS[rank] ?? rank;
export const cardName = (card) => (card.rank === 'X' ? 'Joker' : `${rankName(card.rank)}${SUIT_SYMBOLS[card.suit]}`);
export const isRedCard = (card) => card.suit === 'H' || card.suit === 'D';

// "1 card", "5 cards".
export const count = (n, word) => `${n} ${word}${n === 1 ? '' : 's'}`;

// Cards as the texts of a line: each card by name while there are few,
// else the naturals counted by rank and the wild cards by name.
export function cardWords(cards) {
  if (cards.length <= 4) return cards.map((card) => ({ card }));
  const naturals = cards.filter((card) => !isWild(card));
  const ranks = [...new Set(naturals.map((card) => card.rank))];
  const words = ranks.map((rank) => ({ text: `${naturals.filter((card) => card.rank === rank).length} ${rankPlural(rank)}` }));
  return [...words, ...cards.filter(isWild).map((card) => ({ card }))];
}
