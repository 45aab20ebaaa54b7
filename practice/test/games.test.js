// Whole games among computer players: the table's invariants hold after
// every action, a seed replays the same game, and games come to an end.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Game } from '../game/game.js';
import { Random } from '../game/random.js';
import { allCardIds } from './table-fixture.js';

const ALL_COMPUTER = [0, 1, 2, 3];
const STEP_LIMIT = 20000;

// Plays until the game is over, calling `check` after every action.
function playOut(game, check = () => {}) {
  for (let steps = 0; steps < STEP_LIMIT && game.phase !== 'gameOver'; steps += 1) {
    const result = game.phase === 'handOver' ? game.nextHand() : game.stepComputer();
    assert.equal(result.ok, true, result.error);
    assert.equal(result.fallback, undefined, `computer move refused: ${result.rejected}`);
    check(game);
  }
  return game;
}

function checkInvariants(game) {
  const ids = allCardIds(game);
  assert.equal(ids.length, 108);
  assert.equal(new Set(ids).size, 108);
  for (const side of [0, 1]) {
    for (const meld of Object.values(game.melds[side])) {
      assert.ok(meld.cards.length >= 3, 'melds have three cards');
      assert.ok(meld.cards.filter((c) => c.rank === '2' || c.rank === 'X').length <= 3, 'at most three wilds');
    }
    assert.ok(game.redThrees[side].every((c) => c.rank === '3' && (c.suit === 'H' || c.suit === 'D')));
  }
  if (game.phase === 'draw' || game.phase === 'play') {
    assert.ok(game.hands[game.currentSeat].length > 0, 'the player to move holds cards');
    assert.ok(game.hands.flat().every((c) => !(c.rank === '3' && (c.suit === 'H' || c.suit === 'D'))), 'no red three in a hand');
  }
}

test('seeded games keep every card and the rules after every action', () => {
  for (const seed of [1, 2, 3, 42, 2024]) {
    const game = playOut(new Game({ seed, target: 2000, computerSeats: ALL_COMPUTER }), checkInvariants);
    assert.equal(game.phase, 'gameOver', `seed ${seed} ends`);
    assert.ok(game.scores[game.winner] >= 2000);
    assert.ok(game.scores[game.winner] > game.scores[1 - game.winner]);
    const handTotals = game.events.filter((e) => e.type === 'handOver')
      .reduce((sum, e) => [sum[0] + e.handScores[0].total, sum[1] + e.handScores[1].total], [0, 0]);
    assert.deepEqual(handTotals, game.scores, 'scores are the sum of the hands');
  }
});

test('a full game to the default target ends', () => {
  const game = playOut(new Game({ seed: 7, computerSeats: ALL_COMPUTER }));
  assert.equal(game.phase, 'gameOver');
  assert.ok(game.handNumber > 1);
});

test('a seed replays the same game; another seed deals differently', () => {
  const first = playOut(new Game({ seed: 99, target: 1500, computerSeats: ALL_COMPUTER }));
  const again = playOut(new Game({ seed: 99, target: 1500, computerSeats: ALL_COMPUTER }));
  assert.deepEqual(again.events, first.events);
  const other = new Game({ seed: 100, computerSeats: ALL_COMPUTER });
  assert.notDeepEqual(other.hands, new Game({ seed: 99, computerSeats: ALL_COMPUTER }).hands);
});

test('a game restored from its snapshot plays on exactly as the original', () => {
  const original = new Game({ seed: 5, target: 1500, computerSeats: ALL_COMPUTER });
  for (let i = 0; i < 150; i += 1) {
    if (original.phase === 'handOver') original.nextHand(); else original.stepComputer();
  }
  const restored = Game.fromSnapshot(JSON.parse(JSON.stringify(original.snapshot())));
  playOut(original);
  playOut(restored);
  assert.deepEqual(restored.snapshot(), original.snapshot());
});

test('a computer seat sees only its own hand', () => {
  const game = new Game({ seed: 3 });
  const view = game.viewFor(1);
  const hidden = [0, 2, 3].flatMap((seat) => game.hands[seat]).map((card) => card.id);
  const seen = JSON.stringify({ ...view, check: undefined });
  assert.deepEqual(view.hand.map((c) => c.id), game.hands[1].map((c) => c.id));
  for (const id of hidden) assert.ok(!seen.includes(`"id":${id},`), `card ${id} leaks`);
  assert.equal(seen.includes('"stock"'), false);
});

test('the person\'s seat waits for the person', () => {
  const game = new Game({ seed: 11 });
  assert.equal(game.currentSeat, 0);
  assert.equal(game.isComputerTurn, false);
  assert.equal(game.stepComputer().ok, false);
  assert.ok(game.drawFromStock().ok);
  const card = game.hands[0].find((c) => game.canDiscard(c.id).ok);
  assert.ok(game.discard(card.id).ok);
  assert.equal(game.currentSeat, 1);
  assert.equal(game.isComputerTurn, true);
  while (game.isComputerTurn) assert.ok(game.stepComputer().ok);
  assert.ok(game.currentSeat === 0 || game.phase === 'handOver');
});

test('random requests of the person never throw and keep the table sound', () => {
  const random = new Random(77);
  const pick = (items) => items[random.nextInt(items.length)];
  const someIds = (game) => game.hands[0].filter(() => random.nextInt(3) === 0).map((card) => card.id);
  const requests = [
    (g) => g.drawFromStock(),
    (g) => g.takePile(someIds(g)),
    (g) => g.takePile([someIds(g), someIds(g)]),
    (g) => g.meld(someIds(g)),
    (g) => g.meld([someIds(g), someIds(g)]),
    (g) => g.layOff(someIds(g), pick(['4', '9', 'K', 'A', '3', 'Z'])),
    (g) => g.discard(pick(g.hands[0]).id),
    (g) => g.meld([-1, 'x', null]),
    (g) => g.takePile({}),
  ];
  const game = new Game({ seed: 21, target: 1500 });
  let accepted = 0;
  for (let steps = 0; steps < 6000 && game.phase !== 'gameOver'; steps += 1) {
    if (game.phase === 'handOver') game.nextHand();
    else if (game.isComputerTurn) game.stepComputer();
    else {
      const result = pick(requests)(game);
      assert.equal(typeof result.ok, 'boolean');
      if (result.ok) accepted += 1;
      else assert.equal(typeof result.error, 'string');
      // Keep the game moving when chance finds nothing legal.
      if (!result.ok && steps % 7 === 0) {
        const action = game.suggest();
        assert.ok(game.perform(0, action).ok);
      }
    }
    checkInvariants(game);
  }
  assert.ok(accepted > 0);
});
