// Rule scenarios played through the table's actions (seat 0 is the person).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { table, idsOf } from './table-fixture.js';

const FILLER = '4H 6S 8D 9C TC';

test('the initial minimum is checked against the side\'s score', async (t) => {
  const cases = [
    { score: -5, meld: '5H 5S 5D', ok: true },
    { score: -5, meld: '5H 5S 2D', ok: true },
    { score: 0, meld: 'KH KS KD 5H 5S 5D', ok: false },
    { score: 0, meld: 'KH KS KD KC KH', ok: true },
    { score: 1495, meld: 'KH KS KD KC KH', ok: true },
    { score: 1495, meld: 'KH KS KD 5H 5S 5D', ok: false },
    { score: 1500, meld: 'KH KS KD KC KH KS KD 5H 5S 5D', ok: false },
    { score: 1500, meld: 'AH AS AD KH KS KD', ok: true },
    { score: 2995, meld: 'AH AS AD KH KS KD', ok: true },
    { score: 3000, meld: 'AH AS AD KH KS KD', ok: false },
    { score: 3000, meld: 'AH AS AD KH KS KD KC 4H 4S 4D', ok: false },
    { score: 3000, meld: 'AH AS X KH KS KD', ok: true },
  ];
  for (const c of cases) {
    await t.test(`score ${c.score}: ${c.meld}`, () => {
      const game = table({ hands: { 0: `${c.meld} ${FILLER}` }, phase: 'play', scores: [c.score, 0] });
      const groups = groupsOf(game, c.meld);
      const result = game.meld(groups);
      assert.equal(result.ok, c.ok, result.error);
      if (!c.ok) assert.match(result.error, /first meld needs/);
      assert.equal(game.hasMelded(0), c.ok);
    });
  }
});

// Cards of the text grouped by rank, wild cards with the first group.
function groupsOf(game, text) {
  const ids = idsOf(game, 0, text);
  const cards = ids.map((id) => game.hands[0].find((card) => card.id === id));
  const ranks = [...new Set(cards.filter((c) => c.rank !== '2' && c.rank !== 'X').map((c) => c.rank))];
  const groups = ranks.map((rank) => cards.filter((c) => c.rank === rank).map((c) => c.id));
  groups[0].push(...cards.filter((c) => c.rank === '2' || c.rank === 'X').map((c) => c.id));
  return groups;
}

test('taking the pile at the table', async (t) => {
  const cases = [
    {
      name: 'side not melded: the pile is frozen, a wild card does not help',
      hands: { 0: `7S X ${FILLER}` }, pile: '9H 7H', scores: [-5, 0], take: '7S X', ok: false,
    },
    {
      name: 'side not melded: natural pair, the top card counts toward the minimum',
      hands: { 0: `AS AC ${FILLER}` }, pile: '9H AH', take: 'AS AC', ok: true,
    },
    {
      name: 'side not melded: the rest of the pile does not count',
      hands: { 0: `KS KC ${FILLER}` }, pile: 'AH AD AS X KH', take: 'KS KC', ok: false,
    },
    {
      name: 'side not melded: another meld from the hand reaches the minimum',
      hands: { 0: `KS KC QH QS QD ${FILLER}` }, pile: '9H KH', take: 'KS KC QH QS QD', ok: true,
    },
    {
      name: 'unfrozen: natural and wild',
      hands: { 0: `7S 2C ${FILLER}` }, pile: '9H 7H', melds: [{ K: 'KH KS KD' }], take: '7S 2C', ok: true,
    },
    {
      name: 'unfrozen: top card onto the side\'s meld',
      hands: { 0: FILLER }, pile: '9H 7H', melds: [{ 7: '7S 7C 7D' }], take: '', ok: true,
    },
    {
      name: 'frozen by a wild card: natural and wild refused',
      hands: { 0: `7S 2C ${FILLER}` }, pile: '2H 9H 7H', pileFrozen: true, melds: [{ K: 'KH KS KD' }], take: '7S 2C', ok: false,
    },
    {
      name: 'frozen by a wild card: natural pair',
      hands: { 0: `7S 7C ${FILLER}` }, pile: '2H 9H 7H', pileFrozen: true, melds: [{ K: 'KH KS KD' }], take: '7S 7C', ok: true,
    },
    {
      name: 'black three on top',
      hands: { 0: `3S 3C ${FILLER}` }, pile: '9H 3S', melds: [{ K: 'KH KS KD' }], take: '3S 3C', ok: false,
    },
    {
      name: 'wild card on top',
      hands: { 0: `2S 2C ${FILLER}` }, pile: '9H 2H', pileFrozen: true, melds: [{ K: 'KH KS KD' }], take: '2S 2C', ok: false,
    },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const game = table(c);
      const before = game.snapshot();
      assert.equal(game.canTakePile(idsOf(game, 0, c.take)).ok, c.ok);
      const result = game.takePile(idsOf(game, 0, c.take));
      assert.equal(result.ok, c.ok, result.error);
      if (!c.ok) {
        assert.deepEqual(game.snapshot(), before, 'a refused take changes nothing');
        return;
      }
      assert.equal(game.phase, 'play');
      assert.deepEqual(game.discardPile, []);
      assert.equal(game.pileFrozen, false);
      const top = before.discardPile.at(-1);
      assert.ok(game.melds[0][top.rank].cards.some((card) => card.id === top.id), 'top card melded');
      for (const card of before.discardPile.slice(0, -1)) {
        assert.ok(game.hands[0].some((held) => held.id === card.id), `${card.rank}${card.suit} taken into the hand`);
      }
    });
  }
});

test('a red three in the taken pile is laid out and not replaced', () => {
  const game = table({ hands: { 0: `7S 7C ${FILLER}` }, pile: '3H 9H 7H', pileFrozen: true, melds: [{ K: 'KH KS KD' }] });
  const stock = game.stockCount;
  assert.ok(game.takePile(idsOf(game, 0, '7S 7C')).ok);
  assert.deepEqual(game.redThrees[0].map((card) => card.rank + card.suit), ['3H']);
  assert.equal(game.hands[0].length, 6);
  assert.equal(game.stockCount, stock);
});

test('a drawn red three is laid out and replaced', () => {
  const game = table({ hands: { 0: FILLER }, pile: '9H', stockTop: 'KS 3D' });
  assert.ok(game.drawFromStock().ok);
  assert.deepEqual(game.redThrees[0].map((card) => card.rank + card.suit), ['3D']);
  assert.ok(game.hands[0].some((card) => card.rank === 'K'));
  assert.equal(game.hands[0].length, 6);
});

test('a discarded wild card freezes the pile', () => {
  const game = table({ hands: { 0: `2S ${FILLER}` }, pile: '9H', phase: 'play' });
  assert.ok(game.discard(idsOf(game, 0, '2S')[0]).ok);
  assert.equal(game.pileFrozen, true);
  assert.equal(game.isPileFrozenFor(0), true);
});

test('going out', async (t) => {
  const canasta = { Q: 'QH QS QD QC QH QS QD' };
  const cases = [
    {
      name: 'melding the last cards without a canasta is refused',
      melds: [{ K: 'KH KS KD' }], hand: 'AH AS AD 9C', meld: 'AH AS AD', ok: false,
    },
    {
      name: 'melding all cards without a canasta is refused',
      melds: [{ K: 'KH KS KD' }], hand: 'AH AS AD', meld: 'AH AS AD', ok: false,
    },
    {
      name: 'melding all cards with a canasta goes out',
      melds: [canasta], hand: 'AH AS AD', meld: 'AH AS AD', ok: true, out: true,
    },
    {
      name: 'the canasta may be made in the same action',
      melds: [{ K: 'KH KS KD KC' }], hand: 'KH KS KD', meld: 'KH KS KD', ok: true, out: true,
    },
    {
      name: 'black threes only when going out',
      melds: [{ K: 'KH KS KD' }], hand: '3S 3C 3S 9C 9D', meld: '3S 3C 3S', ok: false,
    },
    {
      name: 'black threes going out',
      melds: [canasta], hand: '3S 3C 3S', meld: '3S 3C 3S', ok: true, out: true,
    },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const game = table({ hands: { 0: c.hand, 2: '5H 9S' }, melds: c.melds, phase: 'play', laidEarlier: [true, false, false, false] });
      const result = game.meld(idsOf(game, 0, c.meld));
      assert.equal(result.ok, c.ok, result.error);
      assert.equal(game.phase === 'handOver', Boolean(c.out));
      if (c.out) {
        assert.equal(game.handScores[0].goingOut, 100);
        assert.equal(game.handScores[0].inHand, 15, 'the partner\'s cards count against the side');
        assert.equal(game.handScores[1].goingOut, 0);
      }
    });
  }
});

test('going out by discarding the last card', () => {
  const game = table({ hands: { 0: 'AH AS AD 9C' }, melds: [{ Q: 'QH QS QD QC QH QS QD' }], phase: 'play', laidEarlier: [true, false, false, false] });
  assert.ok(game.meld(idsOf(game, 0, 'AH AS AD')).ok);
  assert.equal(game.phase, 'play');
  assert.ok(game.discard(idsOf(game, 0, '9C')[0]).ok);
  assert.equal(game.phase, 'handOver');
  assert.equal(game.events.at(-2).type, 'goOut');
});

test('going out concealed pays 200 only for a canasta of the player\'s own, laid down in one turn', async (t) => {
  const cases = [
    { name: 'a canasta of the hand, nothing laid before', hand: 'KH KS KD KC KH KS KD 9C', meld: 'KH KS KD KC KH KS KD', bonus: 200 },
    { name: 'the same, having laid down in an earlier turn', hand: 'KH KS KD KC KH KS KD 9C', meld: 'KH KS KD KC KH KS KD', laidBefore: true, bonus: 100 },
    { name: 'the side\'s canasta only, nothing laid before', hand: 'AH AS AD 9C', meld: 'AH AS AD', canasta: true, bonus: 100 },
    { name: 'seven cards onto the partner\'s meld', hand: 'QH QS QD QD QC QC 2C 9C', meld: 'QH QS QD QD QC QC 2C', partnerQueens: true, bonus: 200 },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const melds = { A: 'AH AS AD', ...(c.canasta ? { K: 'KH KS KD KC KH KS KD' } : {}), ...(c.partnerQueens ? { Q: 'QH QS X' } : {}) };
      const game = table({
        hands: { 0: c.hand }, melds: [melds], phase: 'play', laidEarlier: [Boolean(c.laidBefore), false, false, false],
      });
      const ids = idsOf(game, 0, c.meld);
      assert.ok((c.partnerQueens ? game.layOff(ids, 'Q') : game.meld(ids)).ok);
      assert.ok(game.discard(idsOf(game, 0, '9C')[0]).ok);
      assert.equal(game.handScores[0].goingOut, c.bonus);
      assert.equal(game.events.find((e) => e.type === 'goOut').concealed, c.bonus === 200);
    });
  }
});

test('a player holding one card may not take a pile of one card', async (t) => {
  const canasta = { K: 'KH KS KD KC KH KS KD', 9: '9S 9C 9D' };
  await t.test('refused in the draw phase, with its reason', () => {
    const game = table({ hands: { 0: '9H' }, pile: '9D', melds: [canasta] });
    const before = game.snapshot();
    assert.match(game.takePile([]).error, /one card in your hand/);
    assert.deepEqual(game.snapshot(), before);
  });
  await t.test('a pile of two cards may be taken, and the player goes out', () => {
    const game = table({ hands: { 0: '9H' }, pile: '4C 9D', melds: [canasta] });
    assert.ok(game.takePile([]).ok);
    assert.equal(game.phase, 'play', 'the four taken into the hand');
  });
  await t.test('with two cards in hand a pile of one card may be taken', () => {
    const game = table({ hands: { 0: '9H 5C' }, pile: '9D', melds: [canasta] });
    assert.ok(game.takePile([]).ok);
  });
  await t.test('with an empty stock, such a player cannot go on and the hand ends', () => {
    const game = table({ hands: { 0: FILLER, 1: '9H' }, pile: '', stockSize: 0, phase: 'play', melds: [{}, canasta] });
    assert.ok(game.discard(idsOf(game, 0, '9C')[0]).ok);
    assert.equal(game.phase, 'handOver');
  });
});

test('the hand ends when the stock runs out', async (t) => {
  await t.test('drawing from an empty stock', () => {
    const game = table({ hands: { 0: `7S 7C ${FILLER}` }, pile: '9H 7H', stockSize: 0, melds: [{ K: 'KH KS KD' }] });
    assert.ok(game.drawFromStock().ok);
    assert.equal(game.phase, 'handOver');
    assert.equal(game.handScores[0].goingOut, 0);
    assert.equal(game.handScores[1].goingOut, 0);
  });
  await t.test('taking the pile instead keeps the hand going', () => {
    const game = table({ hands: { 0: `7S 7C ${FILLER}` }, pile: '9H 7H', stockSize: 0, melds: [{ K: 'KH KS KD' }] });
    assert.ok(game.takePile(idsOf(game, 0, '7S 7C')).ok);
    assert.equal(game.phase, 'play');
  });
  await t.test('the next player who cannot take the pile ends it at once', () => {
    const game = table({ hands: { 0: FILLER, 1: 'QH JS 5D' }, pile: '9H', stockSize: 0, phase: 'play' });
    assert.ok(game.discard(idsOf(game, 0, '8D')[0]).ok);
    assert.equal(game.phase, 'handOver');
    assert.equal(game.events.at(-2).type, 'stockOut');
  });
  await t.test('the next player who may take the pile gets the turn', () => {
    const game = table({ hands: { 0: FILLER, 1: '8S 8C 5D' }, pile: '9H', stockSize: 0, phase: 'play', melds: [{}, { K: 'KH KS KD' }] });
    assert.ok(game.discard(idsOf(game, 0, '8D')[0]).ok);
    assert.equal(game.phase, 'draw');
    assert.equal(game.currentSeat, 1);
  });
  await t.test('a red three as the last stock card', () => {
    const game = table({ hands: { 0: FILLER }, pile: '9H', stockTop: '3H', stockSize: 1 });
    assert.ok(game.drawFromStock().ok);
    assert.equal(game.redThrees[0].length, 1);
    assert.equal(game.phase, 'handOver');
  });
});

test('the game ends when a side reaches the target, not on a tie', async (t) => {
  const cases = [
    { scores: [900, 0], target: 1000, phase: 'gameOver', winner: 0 },
    { scores: [0, 0], target: 1000, phase: 'handOver', winner: null },
    { scores: [275, 1000], target: 1000, phase: 'handOver', winner: null },
  ];
  for (const c of cases) {
    await t.test(`from ${c.scores}`, () => {
      // Side 0 goes out for 7 kings (70 + 500 + 100) minus the 5 in the partner's hand.
      const game = table({
        hands: { 0: 'KH KS KD KC KH KS KD', 2: '5H' }, melds: [{ A: 'AH AS AD' }], phase: 'play',
        scores: c.scores, target: c.target, laidEarlier: [true, false, false, false],
      });
      assert.ok(game.meld(idsOf(game, 0, 'KH KS KD KC KH KS KD')).ok);
      assert.equal(game.handScores[0].total, 725);
      assert.equal(game.phase, c.phase);
      assert.equal(game.winner, c.winner);
      if (c.phase === 'handOver') {
        assert.ok(game.nextHand().ok);
        assert.equal(game.handNumber, 2);
        assert.equal(game.currentSeat, 1);
      }
    });
  }
});

test('bad requests answer an error and change nothing', async (t) => {
  const requests = [
    ['take with null', (g) => g.takePile(null)],
    ['meld a string', (g) => g.meld('KH')],
    ['meld an unknown id', (g) => g.meld([999])],
    ['meld the same card twice', (g) => g.meld([g.hands[0][0].id, g.hands[0][0].id, g.hands[0][1].id])],
    ['meld nothing', (g) => g.meld([])],
    ['lay off onto a rank not melded', (g) => g.layOff(idsOf(g, 0, 'KH'), 'Q')],
    ['lay off onto a bad rank', (g) => g.layOff(idsOf(g, 0, 'KH'), 'Z')],
    ['lay off a wrong rank', (g) => g.layOff(idsOf(g, 0, '9C'), 'K')],
    ['discard nothing', (g) => g.discard(undefined)],
    ['discard another seat\'s card', (g) => g.discard(g.hands[1][0].id)],
    ['draw in the play phase', (g) => g.drawFromStock()],
    ['take the pile in the play phase', (g) => g.takePile([])],
    ['keep fewer than two cards without a canasta', (g) => g.layOff(idsOf(g, 0, 'KH KS'), 'K')],
  ];
  for (const [name, request] of requests) {
    await t.test(name, () => {
      const game = table({ hands: { 0: 'KH KS 9C', 1: FILLER }, pile: '9H', phase: 'play', melds: [{ K: 'KD KC KD' }] });
      const before = game.snapshot();
      const result = request(game);
      assert.equal(result.ok, false);
      assert.equal(typeof result.error, 'string');
      assert.deepEqual(game.snapshot(), before);
    });
  }
  await t.test('acting out of turn', () => {
    const game = table({ hands: { 0: FILLER, 1: FILLER }, pile: '9H', seat: 1 });
    assert.match(game.drawFromStock().error, /not your turn/);
    assert.equal(game.canDiscard().ok, false);
  });
});

test('a meld group may name the meld its cards join', () => {
  const cases = [
    { name: 'a wild card alone onto the side\'s meld', group: { rank: 'K', ids: 'X' }, ok: true, after: 4 },
    { name: 'a wild card alone with no meld of that rank', group: { rank: 'Q', ids: 'X' }, ok: false },
    { name: 'naturals of another rank', group: { rank: 'K', ids: '9C 9D' }, ok: false },
    { name: 'naturals and a wild card onto their meld', group: { rank: 'K', ids: 'KC X' }, ok: true, after: 5 },
  ];
  for (const c of cases) {
    const game = table({ hands: { 0: `KC X 9C 9D ${FILLER}` }, phase: 'play', melds: [{ K: 'KH KS KD' }, {}] });
    const result = game.meld([{ rank: c.group.rank, ids: idsOf(game, 0, c.group.ids) }]);
    assert.equal(result.ok, c.ok, `${c.name}: ${result.error}`);
    if (c.ok) assert.equal(game.melds[0].K.cards.length, c.after, c.name);
  }
});

test('asked to ignore the hand size, a meld check answers as if the player need keep no cards', () => {
  const game = table({ hands: { 0: 'AH AS AD' }, phase: 'play', melds: [{ K: 'KH KS KD' }, {}] });
  const aces = idsOf(game, 0, 'AH AS AD');
  assert.match(game.canMeld(aces).error, /keep two cards/);
  assert.equal(game.canMeld(aces, { ignoreHandSize: true }).ok, true);
  assert.equal(game.canMeld(aces.slice(0, 2), { ignoreHandSize: true }).ok, false, 'other rules still hold');
  assert.equal(game.hands[0].length, 3, 'nothing laid down');
});
