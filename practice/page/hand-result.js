// A hand's result as the person reads it when the hand is over: who went out
// (or that the stock ran out), each side's score by part with what made it,
// the game's scores, and what the next hand's first meld of each side needs.
// Pure.

import { initialMinimum } from '../game/rules.js';
import { SEAT_NAMES, count } from './card-names.js';

const WHO = ['You', 'West', 'Your partner', 'East'];
const seatsOf = (side) => [side, side + 2];

function canastaNote(melds) {
  const kinds = ['natural', 'mixed'].map((kind) => [kind, melds.filter((meld) => meld.canasta === kind).length]);
  const made = kinds.filter(([, n]) => n > 0).map(([kind, n]) => `${n} ${kind}`);
  return made.length ? made.join(', ') : 'none';
}

// The events of the hand that ended last.
function handEvents(events) {
  let start = events.length - 1;
  while (start > 0 && events[start].type !== 'deal') start -= 1;
  return events.slice(start);
}

export function handResult(game) {
  if (!game.handScores) return null;
  const events = handEvents(game.events);
  const out = events.find((event) => event.type === 'goOut');
  const ending = out
    ? `${WHO[out.seat]} went out${out.concealed ? ' concealed' : ''}.`
    : 'The stock ran out: nobody went out.';
  const parts = [0, 1].map((side) => {
    const melds = Object.values(game.melds[side]);
    const left = seatsOf(side).reduce((n, seat) => n + game.hands[seat].length, 0);
    const threes = game.redThrees[side].length;
    return {
      score: game.handScores[side],
      notes: {
        melded: count(melds.length, 'meld'),
        canastas: canastaNote(melds),
        redThrees: threes && !melds.length ? `${threes}, no meld` : String(threes),
        goingOut: out && out.seat % 2 === side ? (out.concealed ? 'concealed' : SEAT_NAMES[out.seat]) : '',
        inHand: count(left, 'card'),
      },
    };
  });
  const row = (label, key, sign = 1) => ({
    label, values: parts.map((p) => sign * p.score[key]), notes: parts.map((p) => p.notes[key]),
  });
  return {
    hand: game.handNumber,
    ending,
    rows: [
      row('Melded cards', 'melded'),
      row('Canastas', 'canastas'),
      row('Red threes', 'redThrees'),
      row('Going out', 'goingOut'),
      row('Cards left in hands', 'inHand', -1),
    ],
    totals: parts.map((p) => p.score.total),
    scores: [...game.scores],
    nextMinimums: game.scores.map(initialMinimum),
    gameOver: game.phase === 'gameOver',
  };
}
