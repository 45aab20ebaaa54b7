// What the table tells the person at every moment: whose turn it is and what
// to do next, and why the pile can or cannot be taken. Pure: from the game
// and the table's view (table-view.js).

import { isWild, isBlackThree } from '../game/cards.js';
import { SEAT_NAMES, rankPlural } from './card-names.js';

const PERSON = 0;
const LABEL = { meld: 'MELD', middle: 'LAY OFF', discard: 'DISCARD' };

// { seat, text }: the seat whose turn it is (null between hands) and the
// prompt beside it.
export function turnPrompt(game, view) {
  if (game.phase === 'gameOver') return { seat: null, text: 'The game is over.' };
  if (game.phase === 'handOver') return { seat: null, text: 'The hand is over.' };
  const seat = game.currentSeat;
  if (seat !== PERSON) {
    const doing = game.phase === 'draw' ? 'to draw' : 'to meld and discard';
    return { seat, text: `${SEAT_NAMES[seat]}'s turn, ${doing}. Wait for your turn.` };
  }
  if (game.phase === 'draw') {
    return {
      seat,
      text: view.discard.offered
        ? 'Your turn: draw from the stock, or click the pile to take it.'
        : 'Your turn: click the stock to draw a card.',
    };
  }
  const raised = view.placed.filter((p) => p.raised).length;
  if (raised === 0) return { seat, text: 'Your turn: meld or lay off, then discard a card.' };
  const offered = ['meld', 'middle', 'discard'].filter((name) => view.offered[name]).map((name) => LABEL[name]);
  if (offered.length === 0) return { seat, text: 'These raised cards cannot go down or be discarded.' };
  const list = offered.length > 1 ? `${offered.slice(0, -1).join(', ')} or ${offered.at(-1)}` : offered[0];
  return { seat, text: `Your turn: press ${list}.` };
}

// The pile's state in words: why it may be taken or not, for the person.
export function pileNote(game) {
  const top = game.topDiscard;
  if (!top) return '';
  if (isBlackThree(top)) return 'Blocked: a black three on top.';
  if (isWild(top)) return 'Frozen: a wild card on top cannot be taken.';
  const pair = `a natural pair of ${rankPlural(top.rank)}`;
  if (game.pileFrozen) return `Frozen \u2744: taken only with ${pair}.`;
  if (!game.hasMelded(0)) return `Frozen \u2744 for us until we meld: taken only with ${pair}.`;
  return '';
}
