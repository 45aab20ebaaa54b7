// The rules of this table, opened from the gear's menu; a click anywhere
// goes back to the table. It covers the gear, so the reader sees no screen
// of the game while a person reads it.

import { font, SERIF } from './fonts.js';

const RULES = [
  'Your turn starts with a draw: click the stock, or click the top of the pile to',
  'take it (the top card is bright only while you may take it).',
  'Click cards to raise them (Shift-click raises more). MELD, LAY OFF and DISCARD',
  'appear only when the raised cards can do that; a discard ends your turn.',
  'A meld is three or more cards of one rank, at least two of them natural, at',
  'most three wild (twos and jokers). Seven cards make a canasta: natural without',
  'wild cards (500), mixed with them (300).',
  'A side\'s first meld in a hand needs 50 points (15 below 0, 90 from 1500,',
  '120 from 3000); the top of a pile taken counts, the rest of the pile does not.',
  'The pile is frozen for a side that has not melded, and for everyone while a',
  'wild card or red three is in it: then only a natural pair of its top card takes it.',
  'A black three on top blocks the pile for the next player. A player holding',
  'one card may not take a pile of one card.',
  'Red threes are laid out at once: 100 each, 800 for all four, counted against',
  'a side that has not melded by the end of the hand.',
  'Going out needs a canasta on your side: 100 points, or 200 when concealed',
  '(nothing laid down before, and a whole canasta of your own laid down at once).',
  'Cards left in both partners\' hands count against the side.',
];

export function paintHelp(ctx, { width, height }) {
  ctx.save();
  ctx.fillStyle = 'rgba(8,10,24,0.72)';
  ctx.fillRect(0, 0, width, height);
  ctx.fillStyle = 'rgb(246,244,236)';
  ctx.beginPath();
  ctx.roundRect(60, 40, width - 120, height - 80, 10);
  ctx.fill();
  ctx.fillStyle = 'rgb(40,30,60)';
  ctx.font = font(18, { bold: true, family: SERIF });
  ctx.fillText('The rules of this table', 84, 76);
  ctx.font = font(11);
  RULES.forEach((line, i) => ctx.fillText(line, 84, 104 + i * 21));
  ctx.font = font(11, { bold: true });
  ctx.fillText('Click anywhere to go back to the table.', 84, height - 58);
  ctx.restore();
}
