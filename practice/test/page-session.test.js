// The card-table page's flow, driven as a person or a tool drives it: a
// hand's result until it is closed, "Still there?" only for a person who is
// idle, the dialogs by turns, the gear's menu, the pile staged by tools.
import test from 'node:test';
import assert from 'node:assert/strict';
import { TableSession } from '../page/table-session.js';
import { DEFAULTS } from '../page/options.js';
import { DIALOG_ICON, DIALOG_SLOT, GEAR_CENTRE } from '../page/layout.js';
import { GEAR_MENU } from '../page/gear-menu.js';
import { table } from './table-fixture.js';
import { layoutHand } from '../page/hand-layout.js';

// A session whose clock is in the test's hands: `timers` holds what waits.
function session(options = {}) {
  const timers = [];
  const left = [];
  const s = new TableSession({ ...DEFAULTS, pace: 0, interrupt: 0, ...options }, {
    later: (step, delay) => {
      const timer = { step, delay, cancelled: false };
      timers.push(timer);
      return () => { timer.cancelled = true; };
    },
    leave: (path) => left.push(path),
  });
  return { s, timers, left, pending: () => timers.filter((t) => !t.cancelled) };
}

const centre = (r) => [Math.round((r.left + r.right) / 2), Math.round((r.top + r.bottom) / 2)];

// Plays the person's seat until the first hand is over.
function playToHandEnd(s) {
  for (let n = 0; n < 2000 && s.game.phase !== 'handOver' && s.game.phase !== 'gameOver'; n += 1) s.personStep();
}

test('a hand\'s result stays until its CLOSE button is pressed, which deals the next hand', () => {
  const { s } = session({ seed: 5 });
  playToHandEnd(s);
  assert.equal(s.game.phase, 'handOver');
  let truth = s.truth();
  assert.deepEqual([truth.screen, truth.dialog, truth.dialogButton], [4, 'result', true]);
  s.click(GEAR_CENTRE.x - 100, GEAR_CENTRE.y - 200, false);
  assert.equal(s.game.handNumber, 1, 'a click beside the button changes nothing');
  s.click(...centre(DIALOG_SLOT[4](DIALOG_ICON[4])), false);
  truth = s.truth();
  assert.deepEqual([truth.screen, truth.handNumber, truth.dialog], [5, 2, undefined]);
});

test('tools that ask for no dialogs get the next hand at once, without its result', () => {
  const { s } = session({ seed: 5, control: 1, interrupt: 0 });
  for (let n = 0; n < 2000 && s.game.handNumber === 1; n += 1) {
    s.personStep();
    assert.equal(s.truth().screen, 5, 'no dialog');
  }
  assert.deepEqual([s.game.handNumber, s.game.phase], [2, 'draw'], 'the next hand was dealt');
});

test('playing out a game closes each hand\'s result on the way to the end screen', () => {
  const { s } = session({ seed: 31, target: 3000 });
  s.control({ do: 'playOut' });
  assert.equal(s.truth().screen, 3);
  assert.ok(s.game.handNumber > 1, 'several hands');
});

test('"Still there?" comes to a person idle in their turn, and never to tools', async (t) => {
  await t.test('a person', () => {
    const { s, pending } = session({ seed: 3, idle: 90 });
    const [idle] = pending();
    assert.equal(idle.delay, 90000, 'armed when the person\'s turn begins');
    s.activity();
    assert.equal(idle.cancelled, true, 'a touch of the page starts the wait again');
    const [again] = pending();
    again.step();
    assert.deepEqual([s.truth().screen, s.truth().dialog], [2, 'idle']);
    s.click(...centre(DIALOG_SLOT[2](DIALOG_ICON[2])), false);
    assert.equal(s.truth().screen, 5, 'Play Again goes back to the table');
  });
  await t.test('idle=0 or a tool', () => {
    for (const options of [{ idle: 0 }, { control: 1 }]) assert.equal(session({ seed: 3, ...options }).pending().length, 0);
  });
});

test('dialogs by turns: a tool meets 1, 2 and 4, a person only 1 and 4', () => {
  for (const [control, kinds] of [[1, [1, 2, 4, 1]], [0, [1, 4, 1, 4]]]) {
    const { s } = session({ seed: 3, interrupt: 1, control, idle: 0 });
    const seen = [];
    for (let n = 0; n < 400 && seen.length < 4 && s.game.phase !== 'gameOver'; n += 1) {
      if (s.screen === 'dialog') {
        if (s.dialog.why === 'turn') seen.push(s.dialog.kind);
        s.closeDialog();
      } else s.personStep();
    }
    assert.deepEqual(seen, kinds, `control=${control}`);
  }
});

test('the gear opens its menu: speed, the rules, the lobby; a click elsewhere only closes it', () => {
  const { s, left } = session({ seed: 3, pace: 700 });
  const at = (name) => centre(GEAR_MENU.find((item) => item.name === name).box);
  s.click(GEAR_CENTRE.x, GEAR_CENTRE.y, false);
  assert.deepEqual(s.truth().menu, ['speed', 'rules', 'lobby']);
  s.click(...at('speed'), false);
  assert.equal(s.options.pace, 250, 'normal to fast');
  assert.equal(s.truth().menu, undefined, 'the menu closes');
  s.click(GEAR_CENTRE.x, GEAR_CENTRE.y, false);
  s.click(...at('rules'), false);
  assert.equal(s.truth().screen, 0, 'the rules cover the table');
  s.click(400, 300, false);
  assert.equal(s.truth().screen, 5);
  s.click(GEAR_CENTRE.x, GEAR_CENTRE.y, false);
  const stock = s.game.stockCount;
  s.click(310, 240, false);
  assert.equal(s.game.stockCount, stock, 'the click on the stock only closed the menu');
  s.click(GEAR_CENTRE.x, GEAR_CENTRE.y, false);
  s.click(...at('lobby'), false);
  assert.deepEqual(left, ['/']);
});

test('tools put any card on top of the pile, in either ink, every card staying in play once', () => {
  const { s } = session({ seed: 3 });
  for (const rank of ['2', '3', '7', 'T', 'A']) {
    for (const suit of ['H', 'S']) {
      const answer = s.control({ do: 'pileTop', rank, suit });
      assert.equal(answer.ok, true, `${rank}${suit}`);
      assert.equal(s.game.topDiscard.rank + s.game.topDiscard.suit, rank + suit);
    }
  }
  const game = s.game;
  const all = [...game.hands.flat(), ...game.stock, ...game.discardPile,
    ...game.melds.flatMap((side) => Object.values(side).flatMap((m) => m.cards)), ...game.redThrees.flat()];
  assert.equal(new Set(all.map((c) => c.id)).size, 108);
  assert.equal(all.length, 108);
  const bare = table({ hands: { 0: '7H 7D' }, stockSize: 0 });
  const tool = session({ seed: 3 }).s;
  tool.game = bare;
  assert.equal(tool.control({ do: 'pileTop', rank: '7', suit: 'H' }).ok, false, 'a card nowhere to be had');
});

test('clicks while the computers play do not put their paced step off', () => {
  const { s, pending } = session({ seed: 5, pace: 1000 });
  for (let n = 0; n < 50 && !s.game.isComputerTurn; n += 1) s.personStep();
  assert.ok(s.game.isComputerTurn, 'the computers\' turn came');
  const paced = () => pending().filter((t) => t.delay === 1000);
  const [due] = paced();
  assert.ok(due, 'their step waits for the pace');
  const card = layoutHand(s.game.hands[0], new Set())[0];
  for (let n = 0; n < 5; n += 1) s.click(Math.round(card.x + card.width / 2), Math.round(card.y + 10), false);
  assert.deepEqual(paced(), [due], 'the same step is still due, not a new one a full pace later');
  const seat = s.game.currentSeat;
  due.step();
  assert.ok(s.game.currentSeat !== seat || s.game.events.length > 0, 'the computers moved on');
});
