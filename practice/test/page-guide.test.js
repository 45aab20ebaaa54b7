// What the table tells the person in words: whose turn it is and what to do,
// the pile's state, the log of the last moves and a hand's result; and that
// all of it is drawn where the reader never looks.
import test from 'node:test';
import assert from 'node:assert/strict';
import { table, idsOf } from './table-fixture.js';
import { buildTableView } from '../page/table-view.js';
import { moveLog } from '../page/move-log.js';
import { handResult } from '../page/hand-result.js';
import { pileTakeNotice } from '../page/notices.js';
import { GEAR_MENU } from '../page/gear-menu.js';
import { DECOR, READ, SLOT, GEAR_CENTRE, meldStrip, PAGE, homeIconCentre } from '../page/layout.js';

const viewOf = (game, raised = []) => buildTableView(game, { selected: new Set(raised), seed: 1, hover: null });
const overlaps = (a, b) => a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
const lineText = (entry) => [entry.seat === null ? '' : `#${entry.seat}`, ...entry.parts.map((p) => p.text ?? `${p.card.rank}${p.card.suit ?? ''}`)]
  .filter(Boolean).join(' ');

test('everything added for the person lies outside every rectangle the reader reads', () => {
  const read = {
    ...READ,
    ...Object.fromEntries(Object.entries(SLOT).map(([name, r]) => [`slot ${name}`, r])),
    gearBox: { left: GEAR_CENTRE.x - 25, top: GEAR_CENTRE.y - 25, right: GEAR_CENTRE.x + 25, bottom: GEAR_CENTRE.y + 25 },
    homeStrip: { left: PAGE.width - 60, top: 70, right: PAGE.width, bottom: 375 },
    ...Object.fromEntries(Array.from({ length: 12 }, (_, k) => [`meld strip ${k}`, meldStrip(k)])),
  };
  delete read.tableSnapshot; // a picture for the hint window, never keyed
  for (const [name, area] of Object.entries(DECOR)) {
    for (const [what, r] of Object.entries(read)) assert.equal(overlaps(area, r), false, `${name} overlaps ${what}`);
    assert.ok(area.left >= 0 && area.right < PAGE.width && area.top >= 0 && area.bottom < PAGE.height, `${name} on the page`);
  }
  for (const item of GEAR_MENU) {
    const b = item.box;
    assert.ok(b.left >= DECOR.gearMenu.left && b.right <= DECOR.gearMenu.right && b.bottom <= DECOR.gearMenu.bottom, item.name);
  }
  assert.ok(homeIconCentre(PAGE.width).y + 11 < DECOR.moveLog.top, 'the log stays below the home icon\'s strip');
});

test('the prompt says whose turn it is and what the person may do next', () => {
  const cases = [
    { name: 'another seat draws', seat: 1, phase: 'draw', prompt: { seat: 1, text: /West's turn, to draw/ } },
    { name: 'the partner plays', seat: 2, phase: 'play', prompt: { seat: 2, text: /Partner's turn, to meld and discard/ } },
    { name: 'the person draws, pile not for them', pile: '9H 4D', prompt: { seat: 0, text: /^Your turn: click the stock/ } },
    { name: 'the person draws, pile offered', pile: '9H 7D', melds: [{ K: 'KH KS KD' }], prompt: { seat: 0, text: /or click the pile/ } },
    { name: 'the person plays, nothing raised', phase: 'play', prompt: { seat: 0, text: /meld or lay off, then discard/ } },
    { name: 'the person plays, a card raised', phase: 'play', raise: '9C', prompt: { seat: 0, text: /press DISCARD\.$/ } },
    { name: 'two odd cards raised', phase: 'play', raise: '9C 4H', prompt: { seat: 0, text: /cannot go down or be discarded/ } },
    {
      name: 'a card of a melded rank raised', phase: 'play', raise: 'TC', melds: [{ T: 'TH TS TD' }],
      prompt: { seat: 0, text: /press MELD, LAY OFF or DISCARD\.$/ },
    },
  ];
  for (const c of cases) {
    const game = table({ hands: { 0: '7S 7C 4H 9C TC', 1: '5S 6S' }, pile: c.pile ?? '9H', melds: c.melds, seat: c.seat, phase: c.phase });
    const { prompt } = viewOf(game, c.raise ? idsOf(game, 0, c.raise) : []);
    assert.equal(prompt.seat, c.prompt.seat, c.name);
    assert.match(prompt.text, c.prompt.text, c.name);
  }
});

test('the pile says in words why it is frozen or blocked', () => {
  const cases = [
    { name: 'side not melded', pile: '9H 7D', note: /Frozen .* for us until we meld: taken only with a natural pair of sevens/ },
    { name: 'a wild card inside', pile: '2H 7D', pileFrozen: true, melds: [{ K: 'KH KS KD' }], note: /^Frozen .*: taken only with a natural pair/ },
    { name: 'a black three on top', pile: '9H 3S', melds: [{ K: 'KH KS KD' }], note: /^Blocked/ },
    { name: 'a wild card on top', pile: '9H 2S', pileFrozen: true, melds: [{ K: 'KH KS KD' }], note: /wild card on top/ },
    { name: 'open to the side', pile: '9H 7D', melds: [{ K: 'KH KS KD' }], note: /^$/ },
  ];
  for (const c of cases) {
    const game = table({ hands: { 0: '4H 5C' }, pile: c.pile, pileFrozen: c.pileFrozen, melds: c.melds });
    assert.match(viewOf(game).pileNote, c.note, c.name);
  }
});

test('the log tells each move: a pile taken with the hand\'s cards, melds, discards, going out', () => {
  const game = table({
    hands: { 0: 'KH KS 9C', 1: '7S 7C 2D 5H 5S', 2: '4D 4C 4S 6H' }, pile: '8C 7H', melds: [{}, { Q: 'QH QS QD' }], seat: 1,
    computerSeats: [1, 2, 3], scores: [0, 0],
  });
  game.lastSeq = 0;
  game.events = [];
  assert.ok(game.perform(1, { type: 'takePile', selection: idsOf(game, 1, '7S 2D') }).ok);
  assert.ok(game.perform(1, { type: 'meld', selection: idsOf(game, 1, '5H 5S') }).ok === false, 'a refused meld leaves no line');
  assert.ok(game.perform(1, { type: 'discard', cardId: idsOf(game, 1, '5H')[0] }).ok);
  const lines = moveLog(game.events).map(lineText);
  assert.deepEqual(lines, [
    '#1 took the pile (2 cards): 7H with 7S 2D',
    '#1 discarded 5H',
  ], 'the take\'s own meld is told by the take');
  const person = moveLog([...game.events, { seq: 9, type: 'draw', seat: 0, card: { id: 1, rank: 'K', suit: 'D' } }]);
  assert.equal(lineText(person.at(-1)), '#0 drew KD');
  assert.deepEqual(person.map((l) => l.fresh), [false, false, false], 'the person\'s own move is no news');
  assert.deepEqual(moveLog(game.events).map((l) => l.fresh), [true, true], 'the computer\'s moves are');
  const ending = moveLog([
    { seq: 1, type: 'meld', seat: 3, rank: 'Q', cards: 'QH QS QD QC QH QS QD'.split(' ').map((n, id) => ({ id, rank: n[0], suit: n[1] })), canasta: 'natural' },
    { seq: 2, type: 'goOut', seat: 3, concealed: true },
    { seq: 3, type: 'handOver', handScores: [{ total: -35 }, { total: 845 }] },
  ]).map(lineText);
  assert.deepEqual(ending, ['#3 melded 7 queens (natural canasta)', '#3 went out concealed', 'Hand over: us -35, them +845']);
});

test('a hand\'s result names who went out and adds up to the hand\'s score', () => {
  const game = table({
    hands: { 0: 'KH KS KD KC KH KS KD 9C', 2: '5H 9S', 1: '4C', 3: 'X' }, melds: [{ A: 'AH AS AD' }, { 6: '6H 6S 6D' }],
    redThrees: ['3H', ''], phase: 'play', scores: [1450, -40],
  });
  assert.ok(game.meld(idsOf(game, 0, 'KH KS KD KC KH KS KD')).ok);
  assert.ok(game.discard(idsOf(game, 0, '9C')[0]).ok);
  const result = handResult(game);
  assert.equal(result.ending, 'You went out concealed.');
  const byLabel = Object.fromEntries(result.rows.map((row) => [row.label, row]));
  assert.deepEqual(byLabel.Canastas.notes, ['1 natural', 'none']);
  assert.deepEqual(byLabel['Going out'].values, [200, 0]);
  assert.deepEqual(byLabel['Cards left in hands'].values, [-15, -55]);
  assert.deepEqual(byLabel['Cards left in hands'].notes, ['2 cards', '2 cards']);
  for (const side of [0, 1]) assert.equal(result.rows.reduce((sum, row) => sum + row.values[side], 0), result.totals[side]);
  assert.deepEqual(result.scores, game.scores);
  assert.deepEqual(result.nextMinimums, [90, 15], 'from the new scores');
});

test('a pile taken by a click names the cards of the hand it used, a wild card above all', () => {
  const seven = { id: 1, rank: '7', suit: 'S' };
  const two = { id: 2, rank: '2', suit: 'C' };
  const event = (withCards) => ({ type: 'takePile', seat: 0, card: { id: 3, rank: '7', suit: 'H' }, count: 5, withCards });
  assert.match(pileTakeNotice(event([seven, two]), new Set()), /with 7♠ 2♣ from your hand \(2♣ wild\)/);
  assert.match(pileTakeNotice(event([seven, two]), new Set([1, 2])), /with the raised cards/);
  assert.match(pileTakeNotice(event([]), new Set()), /7♥ went onto your sevens/);
  assert.equal(pileTakeNotice({ ...event([seven]), seat: 1 }, new Set()), '');
});
