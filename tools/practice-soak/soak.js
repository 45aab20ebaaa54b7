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
import { playGame } from './table-run.js';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const THINK = path.join(ROOT, 'build/release/tools/think/tovel-think');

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

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const report = { refused: [], stalls: [], finished: 0, hands: 0 };
  for (let g = 0; g < args.games; g += 1) {
    const seed = args.seed + g;
    const decide = async (reading, counters, step) => think(reading, counters, args.natural, seed * 100000 + step);
    const result = await playGame(seed, args, decide, report);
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
