import test from 'node:test';
import assert from 'node:assert/strict';
import { winInterval, MatchTally } from '../match-summary.js';

test('the interval holds the rate and stays within 0..100, narrowing with more games', () => {
  const cases = [[0, 10], [10, 10], [5, 10], [300, 600], [33, 600]];
  for (const [wins, games] of cases) {
    const { low, high } = winInterval(wins, games);
    const rate = (100 * wins) / games;
    assert.ok(low >= 0 && high <= 100, `${wins}/${games}`);
    assert.ok(low <= rate && rate <= high, `${wins}/${games}: ${low}..${high} around ${rate}`);
  }
  const few = winInterval(5, 10);
  const many = winInterval(300, 600);
  assert.ok(many.high - many.low < few.high - few.low);
  // Known values of Wilson's interval: 50 of 100 lies in 40.4..59.6 %.
  const half = winInterval(50, 100);
  assert.equal(half.low.toFixed(1), '40.4');
  assert.equal(half.high.toFixed(1), '59.6');
});

test('the closing line counts wins, differences, refusals and stalls', () => {
  const tally = new MatchTally();
  tally.addGame([5100, 3000], 0);
  tally.addGame([2000, 5200], 2);
  tally.addGame(null, 1); // a stalled game: played, not won, no difference
  tally.addGame([5000, 5000], 0); // a tie goes to the other side, as at the table
  assert.equal(
    tally.line(2, 1),
    'playstyle 2 vs level 1: won 1 of 4 (25.0 %, 95 % interval 4.6–69.9 %), mean difference -275, refused 3, stalls 1',
  );
});
