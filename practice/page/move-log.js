// The table's short log of moves, from the game's events: who drew, took
// the pile with what, melded, laid off, discarded, went out, and how the hand
// ended. The moves since the person's own last move are marked new, so what
// the computer players just did stands out. Pure.

import { SEAT_NAMES, cardWords, count, rankPlural } from './card-names.js';

const PERSON = 0;

// One line: { seat (null for the table's own lines), parts: [{ text } or
// { card }], fresh }. The seat's name is drawn before the parts.
function line(seat, ...parts) {
  return { seat, parts: parts.flat(Infinity).map((part) => (typeof part === 'string' ? { text: part } : part)) };
}

const signed = (n) => (n > 0 ? `+${n}` : `${n}`);
const canastaNote = (event) => (event.canasta ? [`(${event.canasta} canasta)`] : []);

function describe(event) {
  const { seat } = event;
  switch (event.type) {
    case 'deal': return line(null, `Hand ${event.hand} dealt; ${event.firstSeat === PERSON ? 'you start' : `${SEAT_NAMES[event.firstSeat]} starts`}`);
    case 'draw': return event.card ? line(seat, 'drew', { card: event.card }) : line(seat, 'drew from the stock');
    case 'redThree': return line(seat, 'laid out a red three', { card: event.card });
    case 'takePile': {
      const withCards = event.withCards ?? [];
      const how = withCards.length ? ['with', cardWords(withCards)] : [`onto the ${rankPlural(event.card.rank)}`];
      return line(seat, `took the pile (${count(event.count, 'card')}):`, { card: event.card }, how);
    }
    case 'meld': return line(seat, 'melded', cardWords(event.cards), canastaNote(event));
    case 'layOff': return line(seat, 'laid off', cardWords(event.cards), `onto the ${rankPlural(event.rank)}`, canastaNote(event));
    case 'discard': return line(seat, 'discarded', { card: event.card });
    case 'goOut': return line(seat, event.concealed ? 'went out concealed' : 'went out');
    case 'stockOut': return line(null, 'The stock ran out');
    case 'handOver': {
      const [us, them] = event.handScores.map((score) => score.total);
      return line(null, `Hand over: us ${signed(us)}, them ${signed(them)}`);
    }
    case 'gameOver': return line(null, event.winner === 0 ? 'Game over: your side wins' : 'Game over: the other side wins');
    default: return null;
  }
}

// The take's own meld follows a pile take at once: the take's line says it.
const isTakesMeld = (event, previous) => previous?.type === 'takePile' && (event.type === 'meld' || event.type === 'layOff')
  && event.seat === previous.seat && event.rank === previous.card.rank;

// The last `limit` lines of the game's events.
export function moveLog(events, limit = 12) {
  const lines = [];
  let lastOwn = -1;
  events.forEach((event, i) => {
    if (isTakesMeld(event, events[i - 1])) return;
    const described = describe(event);
    if (!described) return;
    if (event.seat === PERSON && event.type !== 'deal') lastOwn = lines.length;
    lines.push(described);
  });
  return lines.map((l, i) => ({ ...l, fresh: i > lastOwn })).slice(-limit);
}
