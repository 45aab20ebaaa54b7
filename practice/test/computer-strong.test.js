// The stronger computer player (level 2) in small positions, seat 1 to move:
// what it throws, where level 1 would throw something else, and the odds it
// throws by.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { table } from './table-fixture.js';
import { Game } from '../game/game.js';
import { chooseAction } from '../game/computer.js';
import { chooseStrongAction } from '../game/computer-strong.js';
import { chance, pileOdds } from '../game/pile-odds.js';

// Eleven cards for the next player (seat 2), of ranks the cases leave alone.
const NEXT_HAND = '4C 4D 4H 4S 6C 6D 6H 6S 7C 7D 7H';
const THREE_MELDS = { 9: '9H 9S 9C', K: 'KS KC KD', 5: '5H 5S 5D' };

const cardText = (game, id) => {
  const card = game.hands[1].find((held) => held.id === id);
  return card.rank === 'X' ? 'X' : card.rank + card.suit;
};

test('level 2 throws what guards the pile', async (t) => {
  const cases = [
    {
      name: 'the rank the next player threw, of two equal singles',
      hand: 'JH QH', pile: 'QS JD 5C', strong: 'QH', level1: 'JH',
    },
    {
      name: 'the other single when the next player threw the first one',
      hand: 'JH QH', pile: 'JD QS 5C', strong: 'JH',
    },
    {
      name: 'a two freezes a pile of five when every natural feeds a meld of the next side',
      hand: '9D KH 5C 2C', pile: '8C TD JD 6C', opponents: THREE_MELDS, strong: '2C', level1: '5C',
    },
    {
      name: 'no freezing for a small pile',
      hand: '9D KH 5C 2C', pile: '6C', opponents: THREE_MELDS, strong: '5C',
    },
    {
      name: 'no freezing of a pile frozen already',
      hand: '9D KH 5C 2C', pile: 'X 8C TD JD 6C', pileFrozen: true, opponents: THREE_MELDS, strong: '5C',
    },
    {
      name: 'a black three still goes first: it blocks the next player',
      hand: '3S 9D KH 5C 2C', pile: '8C TD JD 6C', opponents: THREE_MELDS, strong: '3S',
    },
    {
      name: 'a single before a card of a pair',
      hand: 'KH KS QD', pile: '5C', strong: 'QD',
    },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const position = {
        seat: 1, phase: 'play', hands: { 1: c.hand, 2: NEXT_HAND }, pile: c.pile,
        pileFrozen: c.pileFrozen, melds: [c.opponents ?? {}, {}],
      };
      const game = table({ ...position, computerSeats: [1] });
      game.levels[1] = 2;
      const before = table(position);
      const result = game.stepComputer();
      assert.equal(result.fallback, undefined, result.rejected);
      assert.equal(result.action.type, 'discard');
      assert.equal(cardText(before, result.action.cardId), c.strong);
      if (c.level1) assert.equal(cardText(before, chooseAction(before.viewFor(1)).cardId), c.level1);
    });
  }
});

test('level 2 draws, takes the pile, melds and goes out as level 1 does', () => {
  // Only its discards differ: every other choice of a level 2 seat in
  // seeded games is the one level 1 would make in its place.
  let compared = 0;
  for (const seed of [3, 8]) {
    const game = new Game({ seed, target: 1500, computerSeats: [0, 1, 2, 3], levels: [2, 1, 2, 1] });
    for (let steps = 0; steps < 20000 && game.phase !== 'gameOver'; steps += 1) {
      if (game.phase === 'handOver') {
        game.nextHand();
        continue;
      }
      const view = game.viewFor(game.currentSeat);
      const level1 = chooseAction(view);
      if (game.currentSeat % 2 === 0 && level1.type !== 'discard') {
        assert.deepEqual(chooseStrongAction(view), level1);
        compared += 1;
      }
      assert.equal(game.stepComputer().fallback, undefined);
    }
    assert.equal(game.phase, 'gameOver', `seed ${seed} ends`);
  }
  assert.ok(compared > 100);
});

test('chance of exactly none or one marked card in a draw', () => {
  const choose = (n, k) => {
    let c = 1;
    for (let i = 0; i < k; i += 1) c = (c * (n - i)) / (i + 1);
    return k < 0 || k > n ? 0 : c;
  };
  const exact = (pool, marked, drawn, hits) => (choose(marked, hits) * choose(pool - marked, drawn - hits)) / choose(pool, drawn);
  for (const [pool, marked, drawn] of [[60, 6, 11], [60, 0, 11], [20, 7, 20], [12, 3, 1], [40, 8, 0], [9, 9, 4]]) {
    for (const hits of [0, 1]) {
      assert.ok(Math.abs(chance(pool, marked, drawn, hits) - exact(pool, marked, drawn, hits)) < 1e-12,
        `${hits} of ${marked} in ${drawn} from ${pool}`);
    }
  }
});

test('the odds that the next player takes the pile follow what seat 1 can see', async (t) => {
  const odds = (position, rank) => pileOdds(table({ seat: 1, phase: 'play', hands: { 1: 'AH', 2: NEXT_HAND }, ...position }).viewFor(1))(rank);
  const melded = [{ 9: '9H 9S 9C' }, {}];
  const cases = [
    { name: 'a rank the next side melded, pile open', position: { melds: melded, pile: '8C 5D' }, rank: '9', is: 1 },
    { name: 'seven copies in sight', position: { melds: [{}, { J: 'JH JS JC JD JH JS' }], pile: '8C JD' }, rank: 'J', is: 0 },
  ];
  for (const c of cases) await t.test(c.name, () => assert.equal(odds(c.position, c.rank), c.is));
  const lower = [
    { name: 'a frozen pile takes a pair, not a single and a wild card', low: { melds: melded, pile: 'X 8C 5D', pileFrozen: true }, high: { melds: melded, pile: 'X 8C 5D' } },
    { name: 'a pile too small to spend a wild card on', low: { melds: melded, pile: '8C' }, high: { melds: melded, pile: '8C 5D' } },
    { name: 'the next player threw the rank', low: { melds: melded, pile: 'QS JD 5C' }, high: { melds: melded, pile: 'JD QS 5C' } },
    { name: 'the next side has not melded', low: { pile: '8C 5D' }, high: { melds: melded, pile: '8C 5D' } },
  ];
  for (const c of lower) {
    await t.test(c.name, () => {
      const [low, high] = [odds(c.low, 'Q'), odds(c.high, 'Q')];
      assert.ok(low > 0 && low < high, `${low} < ${high}`);
    });
  }
});
