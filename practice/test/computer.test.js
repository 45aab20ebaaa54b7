// The computer players' choices in small positions (seat 1 to move).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { table } from './table-fixture.js';

const cardText = (game, id) => {
  const card = [...game.hands.flat(), ...game.discardPile].find((c) => c.id === id);
  return card.rank === 'X' ? 'X' : card.rank + card.suit;
};
const textsOf = (game, ids) => ids.flat().map((id) => cardText(game, id)).sort();

function step(options) {
  const game = table({ seat: 1, computerSeats: [1, 2, 3], ...options });
  const before = table({ seat: 1, computerSeats: [1, 2, 3], ...options });
  const result = game.stepComputer();
  assert.equal(result.ok, true, result.error);
  assert.equal(result.fallback, undefined, result.rejected);
  return { game, before, action: result.action };
}

test('takes the pile when allowed and draws otherwise', async (t) => {
  const cases = [
    { name: 'natural pair, side melded', hand: '8S 8C 4H 6S 9D', pile: '5C KD 8H', melds: [{}, { Q: 'QH QS QD' }], take: true },
    { name: 'natural pair for the first meld', hand: 'AS AC 4H 6S 9D', pile: '5C 8H AH', take: true },
    { name: 'pair below the first meld minimum', hand: '8S 8C 4H 6S 9D', pile: '5C KD 8H', take: false },
    { name: 'top card onto the side\'s meld', hand: '4H 6S 9D', pile: '5C KD 8H', melds: [{}, { 8: '8S 8C 8D' }], take: true },
    { name: 'black three on top', hand: '3S 3C 4H 6S 9D', pile: '5C KD 3S', melds: [{}, { Q: 'QH QS QD' }], take: false },
    { name: 'frozen pile with only natural and wild', hand: '8S 2C 4H 6S 9D', pile: 'X 5C KD 8H', pileFrozen: true, melds: [{}, { Q: 'QH QS QD' }], take: false },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const { action } = step({ hands: { 1: c.hand }, pile: c.pile, melds: c.melds, pileFrozen: c.pileFrozen });
      assert.equal(action.type, c.take ? 'takePile' : 'draw');
    });
  }
});

test('melds when the minimum is met, lays off, keeps wild cards for canastas', async (t) => {
  const cases = [
    { name: 'first meld meets the minimum', hand: 'AS AC AD 4H 6S 9D', expect: { type: 'meld', cards: 'AC AD AS' } },
    { name: 'first meld below the minimum waits', hand: '5S 5C 5D 4H 6S 9D', expect: { type: 'discard' } },
    { name: 'a wild card makes up the minimum', hand: 'KS KC KD 2H 6S 9D', expect: { type: 'meld', cards: '2H KC KD KS' } },
    { name: 'lays off onto the side\'s meld', hand: 'QC 4H 6S 9D', melds: [{}, { Q: 'QH QS QD' }], expect: { type: 'layOff', cards: 'QC' } },
    { name: 'a wild card does not go onto a short meld', hand: 'X 4H 6S 9D', melds: [{}, { Q: 'QH QS QD' }], expect: { type: 'discard' } },
    {
      name: 'wild cards finish a canasta',
      hand: '2C X 4H 6S 9D', melds: [{}, { Q: 'QH QS QD QC QH' }], expect: { type: 'layOff', cards: '2C X' },
    },
    {
      name: 'goes out when the side has a canasta',
      hand: 'KC KD 2C 9H 9S 9D 5H', melds: [{}, { K: 'KH KS KD', Q: 'QH QS QD QC QH QS QD' }], expect: { type: 'meld', left: 1 },
    },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const { game, before, action } = step({ hands: { 1: c.hand }, pile: '7C', melds: c.melds, phase: 'play' });
      assert.equal(action.type, c.expect.type);
      if (c.expect.cards) {
        const ids = action.type === 'layOff' ? action.cardIds : action.selection;
        assert.deepEqual(textsOf(before, ids), c.expect.cards.split(' '));
      }
      if (c.expect.left !== undefined) assert.equal(game.hands[1].length, c.expect.left);
    });
  }
});

test('discards safely', async (t) => {
  const cases = [
    { name: 'a black three first', hand: '3S KH QD 2C', expect: '3S' },
    { name: 'never a wild card while another card is left', hand: 'X 2C AH', expect: 'AH' },
    { name: 'not a rank the opponents melded', hand: 'KH 9D', opponents: { 9: '9H 9S 9C' }, expect: 'KH' },
    { name: 'not from a pair', hand: 'KH KS 9D', expect: '9D' },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const { action, before } = step({ hands: { 1: c.hand }, pile: '7C', melds: [c.opponents ?? {}, {}], phase: 'play' });
      assert.equal(action.type, 'discard');
      assert.equal(cardText(before, action.cardId), c.expect);
    });
  }
});

test('a rank with too few copies unseen is a safe discard', () => {
  // Seven nines are in sight: no opponent can hold a pair. The hand must keep
  // two cards, so the nine cannot be laid off.
  const { action, before } = step({
    hands: { 1: '9D 5H' }, pile: '5S 5C 9S 7C', melds: [{}, { 9: '9H 9S 9C 9D 9H' }], phase: 'play',
  });
  assert.equal(cardText(before, action.cardId), '9D');
});
