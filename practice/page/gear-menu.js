// The gear's menu on the card table: the computer players' speed, the rules
// of this table, and the way back to the lobby. Drawn in its corner below
// the gear, outside everything the reader reads. Pure.

import { DECOR, rect, contains } from './layout.js';

const ITEM_HEIGHT = 20;
const area = DECOR.gearMenu;

export const GEAR_MENU = ['speed', 'rules', 'lobby'].map((name, i) => ({
  name,
  box: rect(area.left + 3, area.top + 4 + i * ITEM_HEIGHT, area.right - 3, area.top + 3 + (i + 1) * ITEM_HEIGHT),
}));

const SPEED_WORDS = { 1400: 'slow', 700: 'normal', 250: 'fast' };

export function menuLabel(name, pace) {
  if (name === 'speed') return `Speed: ${SPEED_WORDS[pace] ?? `${pace} ms`}`;
  return name === 'rules' ? 'Rules of this table' : 'Leave to the lobby';
}

export function menuItemAt(x, y) {
  return GEAR_MENU.find((item) => contains(item.box, x, y))?.name ?? null;
}
