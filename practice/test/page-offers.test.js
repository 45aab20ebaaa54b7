// Which buttons the table offers: only while pressing them is accepted, and
// every offered press makes progress.
import test from 'node:test';
import assert from 'node:assert/strict';
import { table, idsOf } from './table-fixture.js';
import { offers, planLayOff, pileSelections, meldsTakingWild, pileOffered } from '../page/offers.js';

const NONE = { meld: false, middle: false, discard: false, stock: false };

test('buttons and stock offered, by phase and raised cards', () => {
  const cases = [
    { name: 'draw phase: only the stock', phase: 'draw', hand: 'KH KS KD 7C 9D', raise: '', want: { ...NONE, stock: true } },
    { name: 'draw phase with raised cards: still only the stock', phase: 'draw', hand: 'KH KS KD 7C 9D', raise: 'KH KS KD', want: { ...NONE, stock: true } },
    { name: 'play, nothing raised: nothing', phase: 'play', hand: 'KH KS KD 7C 9D', raise: '', want: NONE },
    { name: 'play, one card raised: discard', phase: 'play', hand: 'KH KS KD 7C 9D', raise: '9D', want: { ...NONE, discard: true } },
    { name: 'play, three kings worth the minimum: meld', phase: 'play', hand: 'KH KS KD X 9D 4C', raise: 'KH KS KD X', want: { ...NONE, meld: true } },
    { name: 'play, three kings under the minimum: nothing', phase: 'play', hand: 'KH KS KD 7C 9D', raise: 'KH KS KD', want: NONE },
    // Melding a rank the side has already melded adds to that meld.
    { name: 'play, a card of a melded rank: meld, lay off or discard', phase: 'play', hand: 'KH 7C 9D', raise: 'KH', melds: { K: 'KS KD KC' }, want: { ...NONE, meld: true, middle: true, discard: true } },
    // The king goes onto its meld; the seven would stay raised.
    { name: 'play, a card of a melded rank and a stray card: meld', phase: 'play', hand: 'KH 7C 9D', raise: 'KH 7C', melds: { K: 'KS KD KC' }, want: { ...NONE, meld: true } },
    { name: 'play, two cards of no meld: nothing', phase: 'play', hand: 'KH 7C 9D', raise: '9D 7C', melds: { K: 'KS KD KC' }, want: NONE },
    { name: 'not the person\'s turn: nothing', phase: 'play', seat: 1, hand: 'KH 7C 9D', raise: '9D', want: NONE },
  ];
  for (const c of cases) {
    const game = table({ hands: { 0: c.hand, 1: '4C 5C' }, phase: c.phase, seat: c.seat ?? 0, melds: [c.melds ?? {}, {}], pile: '6H' });
    const raised = new Set(c.raise ? idsOf(game, 0, c.raise) : []);
    assert.deepEqual(offers(game, raised), c.want, c.name);
  }
});

test('the middle button lays naturals onto their melds and lone wild cards onto the best meld', () => {
  const game = table({
    hands: { 0: 'KH 7C 2D X 9D 4C 4D' }, phase: 'play',
    melds: [{ K: 'KS KD KC', 7: '7H 7S 7D', 9: '9H 9S 9C 9C 9H 9S 9D' }, {}],
  });
  const plan = (text) => planLayOff(game, new Set(idsOf(game, 0, text)));
  assert.deepEqual(plan('KH 7C'), [{ rank: 'K', cardIds: idsOf(game, 0, 'KH') }, { rank: '7', cardIds: idsOf(game, 0, '7C') }]);
  assert.deepEqual(plan('KH 2D'), [{ rank: 'K', cardIds: idsOf(game, 0, 'KH 2D') }]);
  // A lone wild card goes to a meld that is not a natural canasta.
  const lone = plan('X');
  assert.equal(lone.length, 1);
  assert.notEqual(lone[0].rank, '9');
  assert.equal(plan('4C'), null, 'no meld of fours');
  assert.equal(plan('KH 7C 2D'), null, 'a wild card with two natural ranks has no single meld');
  // Applying an offered plan succeeds step by step.
  for (const step of plan('KH 7C')) assert.equal(game.layOff(step.cardIds, step.rank).ok, true);
});

test('the orange marker goes to melds that take a wild card without spoiling a natural canasta', () => {
  const game = table({
    hands: { 0: '4C' }, phase: 'play',
    melds: [{ K: 'KS KD KC', 7: '7H 7S 2D 2C X', 9: '9H 9S 9C 9C 9H 9S 9D', Q: 'QH QS QD QC 2H QS X' }, {}],
  });
  assert.deepEqual(meldsTakingWild(game).map((m) => m.rank).sort(), ['K', 'Q']);
});

test('the orange markers show only while the person could lay a wild card there now', () => {
  const canasta = { Q: 'QH QS QD QC QH QS QD' };
  const cases = [
    { name: 'play phase', phase: 'play', hand: '4C 5D X', melds: { K: 'KS KD KC' }, want: ['K'] },
    { name: 'draw phase', phase: 'draw', hand: '4C 5D X', melds: { K: 'KS KD KC' }, want: [] },
    { name: 'another seat\'s turn', phase: 'play', seat: 1, hand: '4C 5D X', melds: { K: 'KS KD KC' }, want: [] },
    { name: 'two cards and no canasta: the hand must keep them', phase: 'play', hand: '2C X', melds: { K: 'KS KD KC' }, want: [] },
    { name: 'two cards and a canasta: the side may go out', phase: 'play', hand: '2C X', melds: { K: 'KS KD KC', ...canasta }, want: ['K'] },
  ];
  for (const c of cases) {
    const game = table({ hands: { 0: c.hand, 1: '4H 5H' }, phase: c.phase, seat: c.seat ?? 0, melds: [c.melds, {}], pile: '6H' });
    assert.deepEqual(meldsTakingWild(game).map((m) => m.rank), c.want, c.name);
  }
});

test('the pile is offered (drawn bright) only while a click on it would take it', () => {
  const cases = [
    { name: 'draw phase, a natural pair of the top card', hand: '7S 7C 9D 4C', pile: '9H 7H', want: true },
    { name: 'play phase', phase: 'play', hand: '7S 7C 9D 4C', pile: '9H 7H', want: false },
    { name: 'frozen by a wild card, one natural and a wild card', hand: '7S 2C 9D 4C', pile: '2H 9H 7H', frozen: true, want: false },
    { name: 'unfrozen, one natural and a wild card', hand: '7S 2C 9D 4C', pile: '9H 7H', want: true },
    { name: 'a black three on top', hand: '3S 3C 9D 4C', pile: '9H 3S', want: false },
    { name: 'a wild card on top', hand: '2S 2C 9D 4C', pile: '9H 2H', frozen: true, want: false },
    { name: 'a pair that would leave no card in hand', hand: '7S 7C', pile: '7H', want: false },
    { name: 'side not melded, under the minimum', melds: {}, hand: '7S 7C 9D 4C', pile: '9H 7H', want: false },
  ];
  for (const c of cases) {
    const game = table({
      hands: { 0: c.hand }, phase: c.phase ?? 'draw', pile: c.pile, pileFrozen: !!c.frozen, melds: [c.melds ?? { K: 'KH KS KD' }, {}],
    });
    assert.equal(pileOffered(game, new Set()), c.want, c.name);
  }
});

test('taking the pile tries the raised cards, then what the rules ask for from the hand', () => {
  const game = table({ hands: { 0: 'KH KS 2D 9D' }, pile: '4C KD', phase: 'draw', pileFrozen: false });
  const [kh, ks, two] = [idsOf(game, 0, 'KH')[0], idsOf(game, 0, 'KS')[0], idsOf(game, 0, '2D')[0]];
  const tries = pileSelections(game, new Set([ks]));
  assert.deepEqual(tries[0], [ks]);
  assert.ok(tries.some((s) => s.length === 2 && s.includes(kh) && s.includes(ks)));
  assert.ok(tries.some((s) => s.length === 2 && s.includes(two)));
  assert.equal(new Set(tries.map((s) => s.join(','))).size, tries.length, 'no selection tried twice');
  assert.deepEqual(pileSelections(table({ hands: { 0: 'KH' } }), new Set()), [], 'no pile, nothing to try');
});
