// The query-string options of the practice site. Unknown or malformed values
// fall back to the defaults, so a typed-in URL always gives a playable table.
//   seed          the deal (the same seed deals the same game)
//   target        score that ends a game (small values give short games)
//   pace          milliseconds between the computer players' steps (0: at once)
//   interrupt     an interrupting dialog every N-th turn of the person (0: never;
//                 for tools, 0 also deals the next hand without showing the
//                 hand's result, so that no dialog comes at all)
//   idle          seconds without a touch of the page in the person's turn
//                 before "Still there?" asks (0: never)
//   interstitial  the page between games after every N-th game (0: never)
//   games         games finished so far in this visit (carried along)
//   control       1: take commands from the server's control channel (tools)
//   level         how well the computer players play: 1 the table's first
//                 players, 2 stronger ones (game/levels.js); a level the
//                 table does not have plays at the default

import { DEFAULT_LEVEL, LEVELS } from '../game/levels.js';

export const DEFAULTS = {
  seed: 1, target: 5000, pace: 700, interrupt: 6, idle: 120, interstitial: 3, games: 0, control: 0, level: DEFAULT_LEVEL,
};
const LIMITS = {
  seed: [0, 2 ** 31 - 1],
  target: [50, 100000],
  pace: [0, 60000],
  interrupt: [0, 1000],
  idle: [0, 86400],
  interstitial: [0, 1000],
  games: [0, 1e9],
  control: [0, 1],
};

export function parseOptions(search) {
  const params = new URLSearchParams(search);
  const options = { ...DEFAULTS };
  for (const [name, [low, high]] of Object.entries(LIMITS)) {
    const raw = params.get(name);
    if (raw === null || !/^\d+$/.test(raw.trim())) continue;
    options[name] = Math.min(high, Math.max(low, Number(raw.trim())));
  }
  // A level is a name, not an amount: no clamping to the nearest one.
  const level = params.get('level')?.trim();
  if (/^\d+$/.test(level ?? '') && LEVELS.includes(Number(level))) options.level = Number(level);
  return options;
}

export function formatOptions(options) {
  const params = new URLSearchParams();
  for (const name of Object.keys(DEFAULTS)) params.set(name, String(options[name]));
  return `?${params}`;
}

// The dialogs that come by turns. A person is asked "Still there?" (2) only
// after being idle; tools (control=1) are asked it in turn with the others,
// since they answer every dialog at once and are never idle.
export const turnDialogKinds = (options) => (options.control ? [1, 2, 4] : [1, 4]);

// The kind of interrupting dialog before the person's n-th turn (1-based), or
// null. Kinds cycle through `kinds`; the picture of dialog 4 alternates.
export function interruptBefore(turn, every, kinds = [1, 2, 4]) {
  if (every <= 0 || turn <= 0 || turn % every !== 0) return null;
  const round = turn / every - 1;
  const kind = kinds[round % kinds.length];
  return { kind, red: kind === 4 && Math.floor(round / kinds.length) % 2 === 1 };
}

// Whether the game that just ended leads through the interstitial page.
export const interstitialAfter = (gamesFinished, every) => every > 0 && gamesFinished % every === 0;

// The one button of the page between games, in turn with the games played
// (after the first game CONTINUE, then BACK TO GAME, then CONTINUE GAME): a
// site words it one way or another, and the assistant must know them all.
export const BREAK_BUTTONS = ['continueGame', 'continue', 'back'];
export const breakButtonAfter = (games) => BREAK_BUTTONS[games % BREAK_BUTTONS.length];
