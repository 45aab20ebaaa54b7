// The level match tool: every deal is played once from each side, so a level
// played against itself wins exactly one game of each pair, by the same
// margin it loses the other; and its interval is the Wilson score interval.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { playMatch, summary, wilson } from '../tools/level-match.js';

test('a level against itself wins exactly half, each deal once from each side', () => {
  const games = playMatch({ deals: 3, seed: 30, target: 1000, level: 2, against: 2 });
  assert.deepEqual(games.map((game) => game.side), [0, 1, 0, 1, 0, 1]);
  for (let deal = 0; deal < 3; deal += 1) {
    const [first, second] = games.slice(2 * deal, 2 * deal + 2);
    assert.notEqual(first.won, second.won, `deal ${deal}`);
    assert.equal(first.margin, -second.margin);
  }
  const s = summary(games);
  assert.deepEqual([s.games, s.wins, s.losses, s.winRate, s.meanMargin, s.refused], [6, 3, 3, 0.5, 0, 0]);
  assert.equal(s.winsOnSide[0] + s.winsOnSide[1], 3);
});

test('Wilson score intervals', () => {
  const cases = [[50, 100, 0.4038, 0.5962], [0, 10, 0, 0.2775], [373, 600, 0.5822, 0.6596]];
  for (const [wins, n, low, high] of cases) {
    const [a, b] = wilson(wins, n);
    assert.ok(Math.abs(a - low) < 5e-4 && Math.abs(b - high) < 5e-4, `${wins} of ${n}: ${a} ${b}`);
  }
});
