#!/usr/bin/env node
// Development aid, not a test: plays whole games of the practice table with
// the assistant's real engine (tovel-think) deciding every move of the
// person's seat. The page runs in node (practice/page/table-session.js); the
// reading the engine gets is built from the page's own truth the way the
// reader would see it (no pixels), and its answers are clicked back into the
// page, Shift honoured, buttons pressed at random points of their slots, the
// executor's click counters kept. Reports games finished, refused requests
// and stalls (no game event for many decisions).
// Usage: node tools/practice-soak/soak.js [--games N] [--seed S] [--target T]
//        [--natural] [--interrupt N] [--pace DECISIONS] [--verbose]
// --pace N paces the computer players: one of their steps every N decisions
// (the engine then also sees the table while it is not the person's turn).

import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { TableSession } from '../../practice/page/table-session.js';
import { DEFAULTS } from '../../practice/page/options.js';
import { readingOf, slotRect } from './reading.js';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const THINK = path.join(ROOT, 'build/release/tools/think/tovel-think');
const STALL_DECISIONS = 300;
const MAX_DECISIONS = 60000;
// Page pixel (0, 0) in the window of Chromium's app mode under openbox.
const ORIGIN = { x: 1, y: 20 };

function parseArgs(argv) {
  const args = { games: 10, seed: 1, target: 5000, natural: false, interrupt: 0, pace: 0, verbose: false };
  for (let i = 0; i < argv.length; i += 1) {
    const a = argv[i];
    if (a === '--natural') args.natural = true;
    else if (a === '--verbose') args.verbose = true;
    else if (['--games', '--seed', '--target', '--interrupt', '--pace'].includes(a)) args[a.slice(2)] = Number(argv[++i]);
    else throw new Error(`unknown argument ${a}`);
  }
  return args;
}

function think(reading, counters, natural, seed) {
  const input = JSON.stringify({ ...reading, ...counters, naturalcanasta: natural, seed });
  const out = spawnSync(THINK, { input, encoding: 'utf8' });
  if (out.status !== 0) throw new Error(`tovel-think: ${out.stderr}`);
  return JSON.parse(out.stdout);
}

const pick = (low, high, random) => low + (high > low ? random.next() % (high - low) : 0);

class Lcg {
  constructor(seed) { this.state = seed >>> 0; }
  next() {
    this.state = (Math.imul(this.state, 1664525) + 1013904223) >>> 0;
    return this.state >>> 8;
  }
}

// The executor's clicks (its counters too): a button at a random point of
// its slot, a point click at a random point of the 7 x 7 box around it.
class Executor {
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

const handText = (truth) => truth.hand.map((c) => c.rank + (c.raised ? '^' : '')).join(' ');

function playGame(seed, args, report) {
  const options = { ...DEFAULTS, seed, target: args.target, pace: args.pace, interrupt: args.interrupt, interstitial: 0 };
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
    if (truth.screen === 3) return { finished: true, hands: truth.handNumber, steps: step };
    const reading = readingOf(session, reader, args.natural, ORIGIN);
    const decision = think(reading, executor.counters, args.natural, seed * 100000 + step);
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

function main() {
  const args = parseArgs(process.argv.slice(2));
  const report = { refused: [], stalls: [], finished: 0, hands: 0 };
  for (let g = 0; g < args.games; g += 1) {
    const seed = args.seed + g;
    const result = playGame(seed, args, report);
    if (result.finished) {
      report.finished += 1;
      report.hands += result.hands;
    } else report.stalls.push(result.stall);
    console.log(`game seed ${seed}: ${result.finished ? `finished after ${result.hands} hands, ${result.steps} decisions` : `STALLED ${JSON.stringify(result.stall)}`}`);
  }
  console.log(`\n${args.natural ? 'natural canasta on' : 'natural canasta off'}: ${report.finished}/${args.games} games finished, ${report.hands} hands, ${report.refused.length} refused requests, ${report.stalls.length} stalls`);
  const messages = new Map();
  for (const r of report.refused) messages.set(r.message, (messages.get(r.message) ?? 0) + 1);
  for (const [m, n] of messages) console.log(`  refused ${n}x: ${m}`);
  process.exitCode = report.stalls.length || report.refused.length ? 1 : 0;
}

main();
