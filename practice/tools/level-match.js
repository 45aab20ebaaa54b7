#!/usr/bin/env node
// Plays seeded all-computer games of the practice table between two levels of
// computer players and reports how often each side wins. Every deal is played
// twice, once with each level on seats 0 and 2, so neither the deal nor the
// seat that leads the first hand favours a side.
// Usage: node practice/tools/level-match.js [--deals N] [--seed S] [--target T]
//        [--level L] [--against L]
// Defaults: 300 deals (600 games) from seed 1, target 5000, level 2 against 1.

import { pathToFileURL } from 'node:url';
import { Game } from '../game/game.js';

const STEP_LIMIT = 200000;

// One game with `level` on `side` (its seats `side` and `side + 2`) and
// `against` on the other side; answers the level's side's result.
export function playGame({ seed, target, level, against, side }) {
  const levels = [0, 1, 2, 3].map((seat) => (seat % 2 === side ? level : against));
  const game = new Game({ seed, target, computerSeats: [0, 1, 2, 3], levels });
  let refused = 0;
  for (let steps = 0; game.phase !== 'gameOver'; steps += 1) {
    if (steps === STEP_LIMIT) throw new Error(`seed ${seed}: no end after ${STEP_LIMIT} steps`);
    if (game.phase === 'handOver') game.nextHand();
    else if (game.stepComputer().fallback) refused += 1;
  }
  return {
    won: game.winner === side,
    margin: game.scores[side] - game.scores[1 - side],
    hands: game.handNumber,
    refused,
  };
}

export function playMatch({ deals, seed = 1, target = 5000, level = 2, against = 1 }) {
  const games = [];
  for (let deal = 0; deal < deals; deal += 1) {
    for (const side of [0, 1]) games.push({ side, ...playGame({ seed: seed + deal, target, level, against, side }) });
  }
  return games;
}

// 95 % Wilson score interval of a proportion.
export function wilson(successes, n, z = 1.96) {
  const p = successes / n;
  const centre = (p + (z * z) / (2 * n)) / (1 + (z * z) / n);
  const half = (z * Math.sqrt((p * (1 - p)) / n + (z * z) / (4 * n * n))) / (1 + (z * z) / n);
  return [centre - half, centre + half];
}

export function summary(games) {
  const n = games.length;
  const wins = games.filter((game) => game.won).length;
  const margins = games.map((game) => game.margin);
  const mean = margins.reduce((sum, m) => sum + m, 0) / n;
  const spread = Math.sqrt(margins.reduce((sum, m) => sum + (m - mean) ** 2, 0) / Math.max(1, n - 1));
  const onSide = (side) => games.filter((game) => game.side === side);
  return {
    games: n,
    wins,
    losses: n - wins,
    winRate: wins / n,
    interval: wilson(wins, n),
    meanMargin: mean,
    marginError: spread / Math.sqrt(n),
    winsOnSide: [0, 1].map((side) => onSide(side).filter((game) => game.won).length),
    handsPerGame: games.reduce((sum, game) => sum + game.hands, 0) / n,
    refused: games.reduce((sum, game) => sum + game.refused, 0),
  };
}

function parseArgs(argv) {
  const options = { deals: 300, seed: 1, target: 5000, level: 2, against: 1 };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    const value = Number(argv[i + 1]);
    if (!(name in options) || !Number.isInteger(value)) throw new Error(`usage: level-match.js [--deals N] [--seed S] [--target T] [--level L] [--against L]`);
    options[name] = value;
  }
  return options;
}

function main() {
  const options = parseArgs(process.argv.slice(2));
  const started = Date.now();
  const s = summary(playMatch(options));
  const percent = (x) => `${(100 * x).toFixed(1)} %`;
  console.log(`level ${options.level} against level ${options.against}: ${options.deals} deals from seed ${options.seed}, `
    + `each played with both sides, target ${options.target}`);
  console.log(`games            ${s.games} (${s.handsPerGame.toFixed(1)} hands each)`);
  console.log(`wins             level ${options.level}: ${s.wins}, level ${options.against}: ${s.losses}`);
  console.log(`  on seats 0+2   ${s.winsOnSide[0]} of ${s.games / 2}; on seats 1+3: ${s.winsOnSide[1]} of ${s.games / 2}`);
  console.log(`win rate         ${percent(s.winRate)} (95 % interval ${percent(s.interval[0])} to ${percent(s.interval[1])})`);
  console.log(`score difference ${s.meanMargin.toFixed(0)} a game on average (standard error ${s.marginError.toFixed(0)})`);
  console.log(`refused moves    ${s.refused}`);
  console.log(`time             ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) main();
