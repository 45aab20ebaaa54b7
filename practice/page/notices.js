// What the table says after a request it carried out in a way the person may
// not expect: a click on the pile takes it with cards from the hand the
// person did not raise, a wild card among them. Pure.

import { isWild } from '../game/cards.js';
import { cardName, count, rankPlural } from './card-names.js';

// event: the game's takePile event (or undefined); raised: the ids raised
// before the click.
export function pileTakeNotice(event, raised) {
  if (!event || event.seat !== 0) return '';
  const taken = `You took the pile (${count(event.count, 'card')})`;
  const used = event.withCards ?? [];
  if (used.length === 0) return `${taken}: the ${cardName(event.card)} went onto your ${rankPlural(event.card.rank)}.`;
  const chosen = used.filter((card) => !raised.has(card.id));
  if (chosen.length === 0) return `${taken} with the raised cards.`;
  const wilds = chosen.filter(isWild);
  const note = wilds.length ? ` (${wilds.map(cardName).join(', ')} wild)` : '';
  return `${taken} with ${used.map(cardName).join(' ')} from your hand${note}.`;
}
