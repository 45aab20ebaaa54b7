import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildDeck } from '../game/cards.js';
import {
  checkMeld, checkPileTake, groupByRank, initialMinimum, scoreSide, canastaKind,
} from '../game/rules.js';
import { cardsFrom } from './table-fixture.js';

const cards = (text) => cardsFrom(buildDeck(), text);

test('meld validity', async (t) => {
  const cases = [
    { name: 'three naturals', added: 'KH KS KD', ok: true },
    { name: 'two naturals and a wild', added: 'KH KS 2C', ok: true },
    { name: 'two naturals and three wilds', added: 'KH KS 2C 2D X', ok: true },
    { name: 'four wilds', added: 'KH KS KD 2C 2D 2H X', ok: false },
    { name: 'one natural and two wilds', added: 'KH 2C X', ok: false },
    { name: 'wilds only', added: '2C 2D X', ok: false },
    { name: 'two cards', added: 'KH KS', ok: false },
    { name: 'mixed ranks', added: 'KH KS QD', ok: false },
    { name: 'red three', added: '3H 3D 3H', ok: false },
    { name: 'black threes not going out', added: '3S 3C 3S', ok: false },
    { name: 'black threes going out', added: '3S 3C 3S', goingOut: true, ok: true },
    { name: 'black threes with a wild going out', added: '3S 3C X', goingOut: true, ok: false },
    { name: 'one natural onto a meld', added: 'KD', existing: 'KH KS KC', ok: true },
    { name: 'wild onto a meld of three wilds', added: 'X', existing: 'KH KS 2C 2D X', ok: false },
    { name: 'other rank onto a meld', added: 'QD', existing: 'KH KS KC', ok: false },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const existing = c.existing ? cards(c.existing) : [];
      const pool = buildDeck().filter((card) => !existing.some((held) => held.id === card.id));
      const result = checkMeld(cardsFrom(pool, c.added), existing, { goingOut: Boolean(c.goingOut) });
      assert.equal(result.ok, c.ok, result.error);
      if (!c.ok) assert.match(result.error, /\w/);
    });
  }
});

test('canasta kind counts seven cards, mixed with any wild card', () => {
  assert.equal(canastaKind(cards('KH KS KD KC KH KS')), null);
  assert.equal(canastaKind(cards('KH KS KD KC KH KS KD')), 'natural');
  assert.equal(canastaKind(cards('KH KS KD KC KH KS 2D')), 'mixed');
});

test('initial meld minimum by the side\'s score, at the boundaries', () => {
  const cases = [[-5, 15], [0, 50], [1495, 50], [1500, 90], [2995, 90], [3000, 120]];
  for (const [score, minimum] of cases) assert.equal(initialMinimum(score), minimum, `score ${score}`);
});

test('taking the discard pile', async (t) => {
  const cases = [
    { name: 'frozen pile, natural pair', top: '7H', hand: '7S 7C', pileFrozen: true, ok: true },
    { name: 'frozen pile, natural and wild', top: '7H', hand: '7S X', pileFrozen: true, ok: false },
    { name: 'side not melded, natural and wild', top: '7H', hand: '7S X', melded: false, ok: false },
    { name: 'side not melded, natural pair', top: '7H', hand: '7S 7C', melded: false, ok: true },
    { name: 'unfrozen, natural and wild', top: '7H', hand: '7S 2C', ok: true },
    { name: 'unfrozen, one natural alone', top: '7H', hand: '7S', ok: false },
    { name: 'unfrozen, onto the side\'s meld', top: '7H', hand: '', existing: '7S 7C 7D', ok: true },
    { name: 'frozen, onto the side\'s meld without a pair', top: '7H', hand: '', existing: '7S 7C 7D', pileFrozen: true, ok: false },
    { name: 'frozen, pair onto the side\'s meld', top: '7H', hand: '7S 7C', existing: '7D 7D 7C', pileFrozen: true, ok: true },
    { name: 'black three on top', top: '3S', hand: '3C 3S', ok: false },
    { name: 'wild on top', top: '2H', hand: '2S 2C', ok: false },
    { name: 'other rank in the selection', top: '7H', hand: '7S 7C 8D', ok: false },
    { name: 'too many wild cards', top: '7H', hand: '7S 2C 2D X X', ok: false },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const pool = buildDeck();
      const existingCards = cardsFrom(pool, c.existing);
      const result = checkPileTake({
        top: cardsFrom(pool, c.top)[0],
        pileFrozen: Boolean(c.pileFrozen),
        sideHasMelded: c.melded ?? true,
        existing: c.existing ? { cards: existingCards } : null,
        fromHand: cardsFrom(pool, c.hand),
      });
      assert.equal(result.ok, c.ok, result.error);
    });
  }
});

test('an empty pile cannot be taken', () => {
  assert.equal(checkPileTake({ top: null, pileFrozen: false, sideHasMelded: true, fromHand: [] }).ok, false);
});

test('a flat selection splits into one meld per rank', () => {
  const split = groupByRank(cards('KH KS KD 9H 9S 9D'));
  assert.deepEqual(split.groups.map((group) => group.map((card) => card.rank).join('')), ['KKK', '999']);
  const withWild = groupByRank(cards('KH KS X'));
  assert.deepEqual(withWild.groups.map((group) => group.length), [3]);
  assert.equal(groupByRank(cards('KH KS 9H 9S X')).ok, false);
});

test('hand scoring of one side', async (t) => {
  const meld = (text) => { const c = cards(text); return { cards: c, canasta: canastaKind(c) }; };
  const cases = [
    {
      name: 'natural canasta and going out',
      melds: { K: meld('KH KS KD KC KH KS KD') }, redThreeCount: 0, inHand: '', wentOut: 'out',
      expect: { canastas: 500, redThrees: 0, goingOut: 100, melded: 70, inHand: 0, total: 670 },
    },
    {
      name: 'mixed canasta, concealed going out',
      melds: { A: meld('AH AS AD AC AH 2S X') }, redThreeCount: 1, inHand: '', wentOut: 'concealed',
      expect: { canastas: 300, redThrees: 100, goingOut: 200, melded: 170, inHand: 0, total: 770 },
    },
    {
      name: 'all four red threes',
      melds: { 5: meld('5H 5S 5D') }, redThreeCount: 4, inHand: 'KH X', wentOut: null,
      expect: { canastas: 0, redThrees: 800, goingOut: 0, melded: 15, inHand: 60, total: 755 },
    },
    {
      name: 'red threes of a side that has not melded',
      melds: {}, redThreeCount: 2, inHand: 'AH 4C 3S', wentOut: null,
      expect: { canastas: 0, redThrees: -200, goingOut: 0, melded: 0, inHand: 30, total: -230 },
    },
    {
      name: 'all four red threes unmelded',
      melds: {}, redThreeCount: 4, inHand: '', wentOut: null,
      expect: { canastas: 0, redThrees: -800, goingOut: 0, melded: 0, inHand: 0, total: -800 },
    },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      assert.deepEqual(scoreSide({ ...c, inHand: cards(c.inHand) }), c.expect);
    });
  }
});
