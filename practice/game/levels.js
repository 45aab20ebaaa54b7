// The computer players' levels of play. Level 1 is the table's first player,
// whose seeded games the fixtures hold; level 2 plays a stronger game
// (computer-strong.js). A seat's level picks the function that decides its
// steps; an unknown level plays as the default.

import { chooseAction } from './computer.js';
import { chooseStrongAction } from './computer-strong.js';

export const DEFAULT_LEVEL = 1;

const PLAYERS = { 1: chooseAction, 2: chooseStrongAction };

export const LEVELS = Object.keys(PLAYERS).map(Number);

export function playerAt(level) {
  return PLAYERS[level] ?? PLAYERS[DEFAULT_LEVEL];
}
