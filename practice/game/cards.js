// The card vocabulary shared by the rules, the table and the computer players.
// A card is { id, rank, suit }; ids are unique across the 108-card deck.

export const SUITS = ['S', 'H', 'D', 'C'];
export const NATURAL_RANKS = ['3', '4', '5', '6', '7', '8', '9', 'T', 'J', 'Q', 'K', 'A'];
export const RANKS = ['2', ...NATURAL_RANKS, 'X'];
// The order of a side's meld rows on the table.
export const MELD_RANKS = NATURAL_RANKS;

const VALUES = {
  X: 50, 2: 20, A: 20,
  K: 10, Q: 10, J: 10, T: 10, 9: 10, 8: 10,
  7: 5, 6: 5, 5: 5, 4: 5, 3: 5,
};

// Two standard decks followed by four jokers; the id is the card's place here.
export function buildDeck() {
  const deck = [];
  for (let copy = 0; copy < 2; copy += 1) {
    for (const suit of SUITS) {
      for (const rank of ['2', ...NATURAL_RANKS]) deck.push({ id: deck.length, rank, suit });
    }
  }
  for (let joker = 0; joker < 4; joker += 1) deck.push({ id: deck.length, rank: 'X', suit: null });
  return deck;
}

export function isWild(card) {
  return card.rank === 'X' || card.rank === '2';
}

export function isNatural(card) {
  return !isWild(card);
}

export function isRedThree(card) {
  return card.rank === '3' && (card.suit === 'H' || card.suit === 'D');
}

export function isBlackThree(card) {
  return card.rank === '3' && (card.suit === 'S' || card.suit === 'C');
}

// Point value of a card left in hand or melded; red threes score as a bonus
// instead and are never in a hand, so 5 here is only their face value.
export function cardValue(card) {
  return VALUES[card.rank] ?? 0;
}

export function sumValues(cards) {
  return cards.reduce((total, card) => total + cardValue(card), 0);
}

// Hand order: threes first up to aces, then twos, then jokers; ties by suit then id.
const SORT_RANK = ['3', '4', '5', '6', '7', '8', '9', 'T', 'J', 'Q', 'K', 'A', '2', 'X'];

export function compareCards(a, b) {
  const byRank = SORT_RANK.indexOf(a.rank) - SORT_RANK.indexOf(b.rank);
  if (byRank !== 0) return byRank;
  const bySuit = SUITS.indexOf(a.suit) - SUITS.indexOf(b.suit);
  return bySuit !== 0 ? bySuit : a.id - b.id;
}

export function sortHand(cards) {
  return [...cards].sort(compareCards);
}

export function cardName(card) {
  return card.rank === 'X' ? 'Joker' : `${card.rank}${card.suit}`;
}
