#!/usr/bin/env node
// Development aid: a match of whole games on the practice table, the
// assistant's engine (one `tovel-think --serve` kept for the whole match,
// so the stronger play remembers within a hand as it does in the program)
// deciding seat 0; seat 2 its computer partner, seats 1 and 3 computer
// opponents, all at the chosen level. Each game runs to the target score.
// Usage: node tools/practice-soak/match.js --games N --seed S --level L
//        [--natural] [--playstyle P] [--target T] [--ideas MASK] [--verbose]
// --ideas turns single ideas of the stronger play off (a bit mask, all on by
// default), to measure what each is worth. The last line sums the match up.

import { spawn } from 'node:child_process';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { playGame } from './table-run.js';
import { MatchTally } from './match-summary.js';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// TOVEL_THINK names another build of the tool (a long match can then run on
// a copy while the build tree changes).
const THINK = process.env.TOVEL_THINK || path.join(ROOT, 'build/release/tools/think/tovel-think');

function parseArgs(argv) {
  const args = { games: 10, seed: 1, level: 1, target: 5000, natural: false, playstyle: 1, ideas: null, verbose: false };
  for (let i = 0; i < argv.length; i += 1) {
    const a = argv[i];
    if (a === '--natural') args.natural = true;
    else if (a === '--verbose') args.verbose = true;
    else if (['--games', '--seed', '--level', '--target', '--playstyle', '--ideas'].includes(a)) args[a.slice(2)] = Number(argv[++i]);
    else throw new Error(`unknown argument ${a}`);
  }
  if (![1, 2].includes(args.playstyle)) throw new Error('--playstyle is 1 or 2');
  return args;
}

// One reading per line in, one answer per line out, in order.
class ThinkServer {
  constructor() {
    this.child = spawn(THINK, ['--serve'], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.waiting = [];
    readline.createInterface({ input: this.child.stdout }).on('line', (line) => this.waiting.shift()?.(line));
    this.child.on('exit', (code) => {
      for (const resolve of this.waiting.splice(0)) resolve(JSON.stringify({ error: `tovel-think exited with ${code}` }));
    });
  }

  ask(request) {
    return new Promise((resolve, reject) => {
      this.waiting.push((line) => {
        const answer = JSON.parse(line);
        if (answer.error) reject(new Error(`tovel-think: ${answer.error}`));
        else resolve(answer);
      });
      this.child.stdin.write(`${JSON.stringify(request)}\n`);
    });
  }

  close() { this.child.stdin.end(); }
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const server = new ThinkServer();
  const tally = new MatchTally();
  const run = { target: args.target, pace: 0, interrupt: 0, natural: args.natural, readsPile: args.natural || args.playstyle === 2, level: args.level, verbose: args.verbose };
  for (let g = 0; g < args.games; g += 1) {
    const seed = args.seed + g;
    const report = { refused: [] };
    const decide = (reading, counters, step) => server.ask({
      ...reading, ...counters, naturalcanasta: args.natural, playstyle: args.playstyle,
      ...(args.ideas === null ? {} : { ideas: args.ideas }), seed: seed * 100000 + step,
    });
    const result = await playGame(seed, run, decide, report);
    tally.addGame(result.finished ? result.score : null, report.refused.length);
    const outcome = result.finished ? `${result.score[0]} to ${result.score[1]} after ${result.hands} hands` : `STALLED ${JSON.stringify(result.stall)}`;
    console.log(`game seed ${seed}: ${outcome}${report.refused.length ? `, refused ${report.refused.length}` : ''}`);
    if (args.verbose) for (const r of report.refused) console.log(`  refused at step ${r.step}: ${r.before} -> ${r.did}: ${r.message}`);
  }
  server.close();
  console.log(tally.line(args.playstyle, args.level));
}

main().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
