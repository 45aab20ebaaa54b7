// Query options of the practice site and the screen flow they drive.
import test from 'node:test';
import assert from 'node:assert/strict';
import {
  parseOptions, formatOptions, interruptBefore, interstitialAfter, breakButtonAfter, turnDialogKinds, DEFAULTS,
} from '../page/options.js';

test('options are read from the query, malformed or out-of-range values fall back or clamp', () => {
  assert.deepEqual(parseOptions(''), DEFAULTS);
  const cases = [
    ['?seed=42&target=300&pace=0', { seed: 42, target: 300, pace: 0 }],
    ['?seed=-3&pace=abc&target=1.5', {}],
    ['?target=1&pace=999999', { target: 50, pace: 60000 }],
    ['?interrupt=0&interstitial=1&games=4&control=1', { interrupt: 0, interstitial: 1, games: 4, control: 1 }],
    ['?idle=0', { idle: 0 }],
    ['?idle=999999', { idle: 86400 }],
  ];
  for (const [query, changed] of cases) assert.deepEqual(parseOptions(query), { ...DEFAULTS, ...changed }, query);
  const options = { ...DEFAULTS, seed: 9, games: 2 };
  assert.deepEqual(parseOptions(formatOptions(options)), options, 'format and parse round-trip');
});

test('interrupting dialogs come every N-th turn, cycling 1, 2, 4, the picture of 4 alternating', () => {
  const every = 2;
  const seen = [];
  for (let turn = 1; turn <= 14; turn += 1) {
    const d = interruptBefore(turn, every);
    if (d) seen.push(`${d.kind}${d.red ? 'r' : ''}`);
    else assert.equal(turn % every === 0, false, `turn ${turn}`);
  }
  assert.deepEqual(seen, ['1', '2', '4', '1', '2', '4r', '1']);
  assert.equal(interruptBefore(6, 0), null, 'never when switched off');
  const person = [1, 2, 3, 4, 5].map((turn) => interruptBefore(turn, 1, turnDialogKinds(DEFAULTS)));
  assert.deepEqual(person.map((d) => `${d.kind}${d.red ? 'r' : ''}`), ['1', '4', '1', '4r', '1'], 'a person is not asked "Still there?" by turns');
  assert.deepEqual(turnDialogKinds({ ...DEFAULTS, control: 1 }), [1, 2, 4]);
});

test('the page between games shows one button, worded in turn', () => {
  assert.deepEqual([1, 2, 3, 4, 6].map(breakButtonAfter), ['continue', 'back', 'continueGame', 'continue', 'continueGame']);
});

test('the interstitial follows every N-th game', () => {
  assert.deepEqual([1, 2, 3, 4, 5, 6].map((g) => interstitialAfter(g, 3)), [false, false, true, false, false, true]);
  assert.equal(interstitialAfter(3, 0), false);
});
