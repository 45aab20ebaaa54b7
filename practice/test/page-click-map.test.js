// Clicks on the card table: what each point of the page acts on, and what
// the page reports as its truth afterwards.
import test from 'node:test';
import assert from 'node:assert/strict';
import { table, idsOf } from './table-fixture.js';
import { buildTableView, tableTruth } from '../page/table-view.js';
import { targetAt } from '../page/click-map.js';
import { SLOT, meldRowTop, MELD_LEFT } from '../page/layout.js';
import { indexCentre } from '../page/hand-layout.js';

const viewOf = (game, raised = []) => buildTableView(game, { selected: new Set(raised), seed: 1, hover: null });

test('a click on a card hits the card drawn on top there', () => {
  const game = table({ hands: { 0: '4C 5C 6C 7C 8C 9C TC JC' }, phase: 'play', pile: 'KD' });
  const view = viewOf(game);
  for (const p of view.placed) {
    const at = indexCentre(p);
    assert.deepEqual(targetAt(view, at.x, at.y), { type: 'hand', id: p.card.id }, p.card.rank);
  }
  // The lower part of an upper-row card lies under the lower row.
  const upper = view.placed[0];
  const lower = view.placed.find((p) => !p.upperRow);
  assert.deepEqual(targetAt(view, upper.x + 10, lower.y + 30), { type: 'hand', id: lower.card.id });
});

test('buttons answer in their whole slot, only while offered', () => {
  const game = table({ hands: { 0: 'KH 7C 9D' }, phase: 'play', melds: [{ K: 'KS KD KC' }, {}], pile: '4D' });
  const noneRaised = viewOf(game);
  const kingRaised = viewOf(game, idsOf(game, 0, 'KH'));
  for (const name of ['meld', 'middle', 'discard']) {
    const r = SLOT[name];
    assert.equal(targetAt(noneRaised, r.left, r.bottom), null, `${name} hidden`);
  }
  assert.deepEqual(targetAt(kingRaised, SLOT.middle.left, SLOT.middle.top), { type: 'button', name: 'middle' });
  assert.deepEqual(targetAt(kingRaised, SLOT.discard.right, SLOT.discard.bottom), { type: 'button', name: 'discard' });
  const nineRaised = viewOf(game, idsOf(game, 0, '9D'));
  assert.equal(targetAt(nineRaised, SLOT.meld.left + 5, SLOT.meld.top + 5), null, 'one nine cannot be melded');
  assert.equal(targetAt(nineRaised, SLOT.middle.left + 5, SLOT.middle.top + 5), null, 'nor laid off');
});

test('stock, discard pile and meld rows', () => {
  const game = table({ hands: { 0: 'KH 7C' }, phase: 'draw', melds: [{ K: 'KS KD KC' }, {}], pile: '4D' });
  const view = viewOf(game);
  assert.deepEqual(targetAt(view, SLOT.stock.left, SLOT.stock.top), { type: 'stock' });
  assert.deepEqual(targetAt(view, view.discard.x + 20, view.discard.y + 30), { type: 'discard' });
  const kRow = 10; // rows run 3, 4, ..., K, A
  assert.deepEqual(targetAt(view, MELD_LEFT + 2, meldRowTop(kRow) + 5), { type: 'meld', rank: 'K' });
  assert.deepEqual(targetAt(view, MELD_LEFT + 140, meldRowTop(kRow) + 7), { type: 'meld', rank: 'K' }, 'beside the meld');
  assert.equal(targetAt(view, MELD_LEFT + 2, meldRowTop(2) + 5), null, 'no meld of fives');
  assert.equal(targetAt(view, 780, 560), null);
});

test('the truth reports what the reader should read', () => {
  const game = table({
    hands: { 0: 'KH 7C 9D TS X' }, phase: 'play', pile: '4D QS',
    melds: [{ K: 'KS KD KC', 8: '8H 8S 8D 8C 8H 8S 8D' }, { 5: '5C 5S 5D' }], redThrees: ['3H', ''],
  });
  const raised = idsOf(game, 0, 'KH');
  const truth = tableTruth(game, viewOf(game, raised));
  assert.deepEqual(truth.meldRanks, [8, 13], 'red threes and the opponents\' melds are not ours');
  assert.equal(truth.naturalCanasta, true);
  assert.deepEqual(truth.wildMarkers, ['K']);
  assert.equal(truth.topDiscard, 'Q');
  assert.equal(truth.discardRank, 12);
  assert.deepEqual(truth.hand.filter((c) => c.raised).map((c) => c.rank), ['K']);
  assert.deepEqual(truth.buttons, { meld: true, middle: true, discard: true, stock: false });
});

test('plain clicks raise a card on its own or lower it; Shift-clicks build the selection', async () => {
  const { clickCard } = await import('../page/selection.js');
  const cases = [
    [[], 5, false, [5]],
    [[1, 2], 5, false, [5]],
    [[1, 2], 2, false, [1]],
    [[1, 2], 5, true, [1, 2, 5]],
    [[1, 2, 5], 5, true, [1, 2]],
  ];
  for (const [before, id, shift, after] of cases) {
    const input = new Set(before);
    assert.deepEqual([...clickCard(input, id, shift)].sort(), after, `${before} click ${id} shift ${shift}`);
    assert.deepEqual([...input], before, 'the old selection is left as it was');
  }
});
