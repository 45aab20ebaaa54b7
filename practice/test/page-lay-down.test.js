// Clicks that lay raised cards down: the meld button and a click beside or on
// one of the side's melds take the raised cards as the melds they form, lay
// down what they can and leave the rest raised; a refused request lowers the
// raised cards; raised cards held back only by the cards a player must keep
// can be discarded.
import test from 'node:test';
import assert from 'node:assert/strict';
import { table, idsOf } from './table-fixture.js';
import { clickTable } from '../page/table-actions.js';
import { offers } from '../page/offers.js';

const MELD_BUTTON = { type: 'button', name: 'meld' };
const DISCARD_BUTTON = { type: 'button', name: 'discard' };
const onMeld = (rank) => ({ type: 'meld', rank });

const ranksOf = (cards) => cards.map((card) => card.rank).sort().join(' ');
const raisedRanks = (game, selected) => ranksOf(game.hands[0].filter((card) => selected.has(card.id)));
const meldsOf = (game) => Object.fromEntries(Object.entries(game.melds[0]).map(([rank, meld]) => [rank, ranksOf(meld.cards)]));

test('raised cards go down as the melds they form', async (t) => {
  const cases = [
    {
      name: 'a wild card raised with a pair, clicked beside another meld, makes a new meld of the pair',
      hand: '8H 8S 7C 9D 9C TH X JS JD QC AS AD', melds: { K: 'KH KS KD' }, raise: '8H 8S X', click: onMeld('K'),
      after: { K: 'K K K', 8: '8 8 X' }, raised: '',
    },
    {
      name: 'raised cards that fit the clicked meld go onto it',
      hand: 'KC X 7C 9D 9C', melds: { K: 'KH KS KD' }, raise: 'KC X', click: onMeld('K'),
      after: { K: 'K K K K X' }, raised: '',
    },
    {
      name: 'a lone natural stays raised while the wild card joins the clicked meld',
      hand: '8H 8S 7C 9D X', melds: { K: 'KH KS KD' }, raise: '8H X', click: onMeld('K'),
      after: { K: 'K K K X' }, raised: '8',
    },
    {
      name: 'several ranks and a wild card in one press of the meld button',
      hand: '7H 7S QH QS QD KC 2C 4D 9S', melds: { K: 'KH KS KD' }, raise: '7H 7S QH QS QD KC 2C', click: MELD_BUTTON,
      after: { K: 'K K K K', 7: '2 7 7', Q: 'Q Q Q' }, raised: '',
    },
    {
      name: 'a fourth wild card has no room and stays raised',
      hand: 'QH QS QD 2C 2D X X 5C 6D 8S', melds: { K: 'KH KS KD' }, raise: 'QH QS QD 2C 2D X X', click: MELD_BUTTON,
      after: { K: 'K K K', Q: '2 2 Q Q Q X' }, raised: 'X',
    },
    {
      name: 'what would leave the player without two cards stays raised: the richer meld goes down',
      hand: 'AH AS AD KH KS KD 9C', melds: { 5: '5H 5S 5D' }, raise: 'AH AS AD KH KS KD', click: MELD_BUTTON,
      after: { 5: '5 5 5', A: 'A A A' }, raised: 'K K K',
    },
    {
      name: 'a first meld must still reach the minimum',
      hand: 'KH KS KD AH AS AD 4C 9D', melds: {}, raise: 'KH KS KD AH AS AD', click: MELD_BUTTON,
      after: { K: 'K K K', A: 'A A A' }, raised: '',
    },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const game = table({ hands: { 0: c.hand }, phase: 'play', melds: [c.melds, {}], pile: '6H' });
      const raised = new Set(idsOf(game, 0, c.raise));
      if (c.click === MELD_BUTTON) assert.equal(offers(game, raised).meld, true, 'the meld button is offered');
      const { result, selected } = clickTable(game, raised, c.click, false);
      assert.equal(result.ok, true, result.error);
      assert.deepEqual(meldsOf(game), c.after);
      assert.equal(raisedRanks(game, selected), c.raised);
    });
  }
});

test('the meld button is offered only when some of the raised cards can go down', () => {
  const cases = [
    { name: 'a first meld under the minimum', hand: 'KH KS KD 9C 4D 5H', melds: {}, raise: 'KH KS KD', meld: false },
    { name: 'a natural pair without a wild card', hand: 'KH KS 9C 4D 5H', melds: { 8: '8H 8S 8D' }, raise: 'KH KS', meld: false },
    { name: 'a wild card alone', hand: 'X 9C 4D 5H', melds: { 8: '8H 8S 8D' }, raise: 'X', meld: false },
    { name: 'a natural of a melded rank', hand: '8C 9C 4D 5H', melds: { 8: '8H 8S 8D' }, raise: '8C', meld: true },
  ];
  for (const c of cases) {
    const game = table({ hands: { 0: c.hand }, phase: 'play', melds: [c.melds, {}], pile: '6H' });
    assert.equal(offers(game, new Set(idsOf(game, 0, c.raise))).meld, c.meld, c.name);
  }
});

test('raised cards held back only by the cards a player must keep can be discarded', async (t) => {
  const cases = [
    { name: 'three aces, the whole hand', hand: 'AH AS AD', raise: 'AH AS AD', discard: 'A', kept: 'A A' },
    { name: 'a pair and a wild card: a natural goes', hand: '8H 8S X', raise: '8H 8S X', discard: '8', kept: '8 X' },
    { name: 'all but one card', hand: 'AH AS AD 9C', raise: 'AH AS AD', discard: 'A', kept: '9 A A' },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const game = table({ hands: { 0: c.hand, 1: '4C 5C 6C' }, phase: 'play', melds: [{ K: 'KH KS KD' }, {}], pile: '6H' });
      const raised = new Set(idsOf(game, 0, c.raise));
      assert.deepEqual(offers(game, raised), { meld: false, middle: false, discard: true, stock: false });
      const { result } = clickTable(game, raised, DISCARD_BUTTON, false);
      assert.equal(result.ok, true, result.error);
      assert.equal(game.discardPile.at(-1).rank, c.discard);
      assert.equal(ranksOf(game.hands[0]), c.kept);
      assert.equal(game.currentSeat, 1, 'the turn is over');
    });
  }
  await t.test('not while more cards could still make the meld', () => {
    const game = table({ hands: { 0: 'KH KS KD 9C 4D 5H' }, phase: 'play', pile: '6H' });
    assert.equal(offers(game, new Set(idsOf(game, 0, 'KH KS KD'))).discard, false, 'a first meld under the minimum');
  });
});

test('a refused request lowers the raised cards; a hand click never does', () => {
  const cases = [
    { name: 'beside a meld in the draw phase', phase: 'draw', raise: 'X', click: onMeld('K') },
    { name: 'beside a meld with nothing that fits', phase: 'play', raise: '9C', click: onMeld('K') },
    { name: 'the stock in the play phase', phase: 'play', raise: '9C 4D', click: { type: 'stock' } },
  ];
  for (const c of cases) {
    const game = table({ hands: { 0: '9C 4D 5H X' }, phase: c.phase, melds: [{ K: 'KH KS KD' }, {}], pile: '6H' });
    const before = game.snapshot();
    const { result, selected } = clickTable(game, new Set(idsOf(game, 0, c.raise)), c.click, false);
    assert.equal(result.ok, false, c.name);
    assert.equal(selected.size, 0, `${c.name}: lowered`);
    assert.deepEqual(game.snapshot(), before, `${c.name}: nothing else changes`);
  }
  const game = table({ hands: { 0: '9C 4D' }, phase: 'play', pile: '6H' });
  const [nine, four] = idsOf(game, 0, '9C 4D');
  assert.deepEqual([...clickTable(game, new Set([nine]), { type: 'hand', id: four }, true).selected].sort(), [nine, four].sort());
});

test('hand cards are raised and lowered only in the person\'s turn', () => {
  const cases = [
    { name: 'draw phase', seat: 0, phase: 'draw', raised: true },
    { name: 'play phase', seat: 0, phase: 'play', raised: true },
    { name: 'another seat\'s turn', seat: 1, phase: 'play', raised: false },
    { name: 'the hand is over', seat: 0, phase: 'handOver', raised: false },
  ];
  for (const c of cases) {
    const game = table({ hands: { 0: '9C 4D X', 1: '5C 6C' }, seat: c.seat, phase: c.phase, pile: '6H' });
    const [joker] = idsOf(game, 0, 'X');
    const { result, selected } = clickTable(game, new Set(), { type: 'hand', id: joker }, false);
    assert.equal(result.ok, true, `${c.name}: not a request, never refused`);
    assert.equal(selected.has(joker), c.raised, c.name);
  }
});
