// Levels of the computer players: each seat plays at its own level, the
// default is level 1 move for move (so seeded games and fixtures stay as they
// were), and the page's `level` option reaches every seat.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Game } from '../game/game.js';
import { chooseAction } from '../game/computer.js';
import { chooseStrongAction } from '../game/computer-strong.js';
import { DEFAULT_LEVEL, LEVELS } from '../game/levels.js';
import { DEFAULTS, formatOptions, parseOptions } from '../page/options.js';
import { TableSession } from '../page/table-session.js';

const ALL_COMPUTER = [0, 1, 2, 3];
const STEP_LIMIT = 20000;

// Plays a game to its end; `choose(game)` gives the action of the seat to
// move, or null to let the game's own players step.
function playOut(game, choose = () => null) {
  for (let steps = 0; steps < STEP_LIMIT && game.phase !== 'gameOver'; steps += 1) {
    if (game.phase === 'handOver') {
      game.nextHand();
      continue;
    }
    const action = choose(game);
    const result = action ? game.perform(game.currentSeat, action) : game.stepComputer();
    assert.equal(result.ok, true, result.error);
    assert.equal(result.fallback, undefined, result.rejected);
  }
  assert.equal(game.phase, 'gameOver');
  return game;
}

test('the default level plays exactly as level 1, and so does a level the table does not have', async (t) => {
  const byLevel1 = (game) => chooseAction(game.viewFor(game.currentSeat));
  for (const seed of [1, 42]) {
    const expected = playOut(new Game({ seed, target: 2000, computerSeats: ALL_COMPUTER }), byLevel1).events;
    const tables = {
      default: {},
      'level 1 named': { levels: [1, 1, 1, 1] },
      'levels it does not have': { levels: [0, 7, undefined, null] },
    };
    for (const [name, options] of Object.entries(tables)) {
      await t.test(`seed ${seed}, ${name}`, () => {
        const game = playOut(new Game({ seed, target: 2000, computerSeats: ALL_COMPUTER, ...options }));
        assert.deepEqual(game.events, expected);
      });
    }
  }
});

test('each seat plays at its own level, and a snapshot keeps the levels', () => {
  const levels = [2, 1, 1, 2];
  const players = { 1: chooseAction, 2: chooseStrongAction };
  const game = new Game({ seed: 9, target: 1500, computerSeats: ALL_COMPUTER, levels });
  let discards = 0;
  for (let steps = 0; steps < 300; steps += 1) {
    if (game.phase === 'handOver') game.nextHand();
    if (game.phase === 'gameOver') break;
    const expected = players[levels[game.currentSeat]](game.viewFor(game.currentSeat));
    assert.deepEqual(game.suggest(), expected);
    if (expected.type === 'discard') discards += 1;
    assert.deepEqual(game.stepComputer().action, expected);
  }
  assert.ok(discards > 20);
  const restored = Game.fromSnapshot(JSON.parse(JSON.stringify(game.snapshot())));
  assert.deepEqual(restored.levels, levels);
  assert.deepEqual(playOut(restored).snapshot(), playOut(game).snapshot());
});

test('whole games at level 2 and mixed keep to the rules', () => {
  for (const [seed, levels] of [[4, [2, 2, 2, 2]], [17, [1, 2, 1, 2]]]) {
    const game = playOut(new Game({ seed, target: 2000, computerSeats: ALL_COMPUTER, levels }));
    assert.ok(game.scores[game.winner] >= 2000, `seed ${seed}`);
  }
});

test('the page option `level` names a level the table has, or falls back to the default', () => {
  assert.equal(DEFAULTS.level, DEFAULT_LEVEL);
  assert.deepEqual(LEVELS, [1, 2]);
  const cases = [
    ['?level=2', 2], ['?level=1', 1], ['?level= 2 ', 2],
    ['?level=3', DEFAULT_LEVEL], ['?level=0', DEFAULT_LEVEL], ['?level=-2', DEFAULT_LEVEL],
    ['?level=1.5', DEFAULT_LEVEL], ['?level=two', DEFAULT_LEVEL], ['?level=', DEFAULT_LEVEL], ['?seed=4', DEFAULT_LEVEL],
  ];
  for (const [query, level] of cases) assert.equal(parseOptions(query).level, level, query);
  assert.deepEqual(parseOptions('?seed=4&level=2&pace=0'), { ...DEFAULTS, seed: 4, level: 2, pace: 0 });
  const options = { ...DEFAULTS, seed: 12, level: 2 };
  assert.deepEqual(parseOptions(formatOptions(options)), options, 'format and parse round-trip');
});

test('the table page seats the partner and the opponents at the level of its option', () => {
  const session = (options) => new TableSession({ ...options, pace: 0 }, { later: () => () => {} });
  assert.deepEqual(session(parseOptions('?level=2')).game.levels, [2, 2, 2, 2]);
  assert.deepEqual(session(parseOptions('?level=5')).game.levels, [1, 1, 1, 1]);
  // Options built without a level (a tool's own) play level 1's game.
  const { level, ...withoutLevel } = DEFAULTS;
  const game = session(withoutLevel).game;
  game.computerSeats = ALL_COMPUTER;
  const expected = new Game({ seed: DEFAULTS.seed, target: DEFAULTS.target, computerSeats: ALL_COMPUTER });
  assert.deepEqual(playOut(game).events, playOut(expected).events);
  assert.equal(level, DEFAULT_LEVEL);
});
