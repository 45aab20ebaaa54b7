// One whole game of the practice table with the assistant's engine deciding
// every move of the person's seat: the page runs in node, the reading is
// built from its truth as the reader would see it (reading.js), and the
// engine's answers are clicked back into the page by an executor that keeps
// the click counters as the program's does. Shared by soak.js and match.js;
// `decide(reading, counters, step)` is how each asks the engine.

import { TableSession } from '../../practice/page/table-session.js';
import { DEFAULTS } from '../../practice/page/options.js';
import { readingOf, slotRect } from './reading.js';

export const STALL_DECISIONS = 300;
const MAX_DECISIONS = 60000;
// Page pixel (0, 0) in the window of Chromium's app mode under openbox.
export const ORIGIN = { x: 1, y: 20 };

const pick = (low, high, random) => low + (high > low ? random.next() % (high - low) : 0);

export class Lcg {
  constructor(seed) { this.state = seed >>> 0; }
  next() {
    this.state = (Math.imul(this.state, 1664525) + 1013904223) >>> 0;
    return this.state >>> 8;
  }
}

// The executor's clicks (its counters too): a button at a random point of
// its slot, a point click at a random point of the 7 x 7 box around it.
export class Executor {
  constructor(session, random) {
    this.session = session;
    this.random = random;
    this.counters = { cardClickCount: 0, repeatClickCount: 0 };
    this.lastClick = null;
  }

  perform(decision, anchorScreen) {
    const action = decision.actions[0];
    if (action === undefined) return 'none';
    if (action === 16) {
      const [x, y] = decision.clickPoint;
      const shift = String(decision.clickPoint) === String(decision.shiftClickPoint);
      if (this.lastClick && Math.abs(this.lastClick[0] - x) <= 8) this.counters.repeatClickCount += 1;
      this.lastClick = [x, y];
      this.session.click(pick(x - 3, x + 3, this.random) - ORIGIN.x, pick(y - 3, y + 3, this.random) - ORIGIN.y, shift);
      if (shift) this.counters.cardClickCount += 1;
      return shift ? 'shift-click' : 'click';
    }
    const r = slotRect(action, anchorScreen);
    this.session.click(pick(r.left, r.right, this.random), pick(r.top, r.bottom, this.random), false);
    if (action >= 8 && action <= 11) this.counters = { cardClickCount: 0, repeatClickCount: 0 };
    return `press ${action}`;
  }
}

export const handText = (truth) => truth.hand.map((c) => c.rank + (c.raised ? '^' : '')).join(' ');

// args: target, pace, interrupt, natural, readsPile, level (optional), verbose.
// Returns { finished, hands, steps, score } or { finished: false, stall }.
// Refused requests are pushed to report.refused.
export async function playGame(seed, args, decide, report) {
  const options = { ...DEFAULTS, seed, target: args.target, pace: args.pace, interrupt: args.interrupt, interstitial: 0 };
  if (args.level !== undefined) options.level = args.level;
  let pending = null;
  const session = new TableSession(options, {
    later: (run) => {
      pending = run;
      return () => { pending = null; };
    },
  });
  const random = new Lcg(seed * 7919);
  const executor = new Executor(session, random);
  const reader = { hand: [], naturalCanastaSeen: false, discardCards: [] };
  let lastSeq = -1;
  let sinceProgress = 0;
  let refusals = 0;
  for (let step = 0; step < MAX_DECISIONS; step += 1) {
    if (pending && step % args.pace === 0) {
      const run = pending;
      pending = null;
      run();
    }
    const truth = session.truth();
    if (truth.screen === 3) return { finished: true, hands: truth.handNumber, steps: step, score: session.game.scores };
    const reading = readingOf(session, reader, args.readsPile ?? args.natural, ORIGIN);
    const decision = await decide(reading, executor.counters, step);
    const before = `${handText(truth)} | ${reading.status}`;
    const did = executor.perform(decision, truth.screen);
    if (session.refusals > refusals) {
      refusals = session.refusals;
      report.refused.push({ seed, step, before, did, message: session.ui.message, melds: truth.meldRanks });
      if (args.verbose) console.log(`refused seed ${seed} step ${step}: ${before} -> ${did}: ${session.ui.message}`);
    }
    const seq = session.game.lastSeq;
    sinceProgress = seq === lastSeq ? sinceProgress + 1 : 0;
    lastSeq = seq;
    if (sinceProgress >= STALL_DECISIONS) {
      const t = session.truth();
      return { finished: false, stall: { seed, step, hand: handText(t), status: reading.status, buttons: t.buttons, melds: t.meldRanks, phase: t.phase, did, decision } };
    }
  }
  return { finished: false, stall: { seed, step: MAX_DECISIONS, reason: 'too many decisions' } };
}
