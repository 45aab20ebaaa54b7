// Laying raised cards down as the melds they form, the way a card site reads
// a selection: naturals join the side's meld of their rank, or form a new
// meld when two or more of a rank are raised; wild cards first complete the
// new melds of two naturals, then join the clicked meld, then the meld with
// the fewest wild cards. When the raised cards cannot all go down together,
// the largest part that can is laid down and the rest stays raised. Pure:
// the game's own rules judge every candidate.

import { isWild, sumValues, cardValue } from '../game/cards.js';
import { MAX_WILDS, CANASTA_SIZE } from '../game/rules.js';

const SIDE = 0;
// Beyond this many ranks only the whole selection and the selection without
// one rank are tried; no hand that is played holds more.
const EXHAUSTIVE_RANKS = 10;

const wildCount = (cards) => cards.filter(isWild).length;

// The ranks of the raised naturals that can go down: onto the side's meld of
// that rank, or as a new meld of two naturals or more.
function meldUnits(game, cards) {
  const melds = game.melds[SIDE];
  const byRank = new Map();
  for (const card of cards.filter((c) => !isWild(c))) byRank.set(card.rank, [...(byRank.get(card.rank) ?? []), card]);
  return [...byRank].filter(([rank, naturals]) => melds[rank] || naturals.length >= 2).map(([rank, naturals]) => ({
    rank,
    naturals,
    existing: melds[rank]?.cards ?? [],
  }));
}

function subsetsOf(units) {
  const n = units.length;
  if (n > EXHAUSTIVE_RANKS) return [units, ...units.map((_, i) => units.filter((__, j) => j !== i)), []];
  const subsets = [];
  for (let mask = (1 << n) - 1; mask >= 0; mask -= 1) subsets.push(units.filter((_, i) => mask & (1 << i)));
  return subsets;
}

// Gives `count` wild cards to the melds of `units` (and to the clicked meld):
// one to each new meld of two naturals first, the rest to the clicked meld,
// then where the fewest wild cards are, a natural canasta last. Returns the
// number of wild cards per target, or null when they do not fit.
function shareWilds(game, units, count, clickedRank) {
  const targets = units.map((unit) => ({
    rank: unit.rank,
    naturals: unit.naturals.length + unit.existing.length - wildCount(unit.existing),
    held: wildCount(unit.existing),
    given: 0,
    need: unit.existing.length === 0 && unit.naturals.length < 3 ? 3 - unit.naturals.length : 0,
  }));
  const clickedMeld = clickedRank ? game.melds[SIDE][clickedRank] : null;
  let clicked = clickedMeld ? targets.find((t) => t.rank === clickedRank) : null;
  if (clickedMeld && !clicked) {
    clicked = { rank: clickedRank, naturals: clickedMeld.cards.length - wildCount(clickedMeld.cards), held: wildCount(clickedMeld.cards), given: 0, need: 0 };
    targets.push(clicked);
  }
  let left = count;
  for (const t of targets) {
    if (t.need > left) return null;
    t.given += t.need;
    left -= t.need;
  }
  const room = (t) => t.held + t.given < MAX_WILDS;
  const spoils = (t) => t.held + t.given === 0 && t.naturals >= CANASTA_SIZE;
  for (; left > 0; left -= 1) {
    const open = targets.filter(room);
    if (open.length === 0) return null;
    const best = clicked && room(clicked) ? clicked
      : open.sort((a, b) => spoils(a) - spoils(b) || (a.held + a.given) - (b.held + b.given) || b.naturals - a.naturals)[0];
    best.given += 1;
  }
  return targets.filter((t) => t.given > 0 || units.some((u) => u.rank === t.rank));
}

function groupsFor(units, shares, wilds) {
  const queue = [...wilds];
  return shares.map((share) => {
    const unit = units.find((u) => u.rank === share.rank);
    const naturals = unit ? unit.naturals.map((card) => card.id) : [];
    return { rank: share.rank, ids: [...naturals, ...queue.splice(0, share.given).map((card) => card.id)] };
  });
}

// cards: the raised cards (in hand order). Options: clickedRank, the meld the
// player clicked beside; ignoreHandSize, judge as if the player did not have
// to keep cards. Returns { groups: [{ rank, ids }], laid, leftover } (ids),
// or null when none of the cards can go down.
export function arrangeRaised(game, cards, { clickedRank = null, ignoreHandSize = false } = {}) {
  const units = meldUnits(game, cards);
  const wilds = cards.filter(isWild);
  let best = null;
  for (const subset of subsetsOf(units)) {
    for (let count = wilds.length; count >= 0; count -= 1) {
      const shares = shareWilds(game, subset, count, clickedRank);
      if (!shares || shares.length === 0) continue;
      const groups = groupsFor(subset, shares, wilds);
      if (!game.canMeld(groups, { ignoreHandSize }).ok) continue;
      const laid = groups.flatMap((group) => group.ids);
      const value = sumValues(cards.filter((card) => laid.includes(card.id)));
      if (!best || laid.length > best.laid.length || (laid.length === best.laid.length && value > best.value)) {
        best = { groups, laid, value };
      }
      break;
    }
  }
  if (!best) return null;
  return { groups: best.groups, laid: best.laid, leftover: cards.map((card) => card.id).filter((id) => !best.laid.includes(id)) };
}

// The card the discard button throws when several raised cards are stuck:
// they would go down but for the cards the player must keep. The cheapest
// natural goes (a wild card only when all are wild); null when not stuck.
export function stuckDiscard(game, cards) {
  if (cards.length < 2 || arrangeRaised(game, cards)) return null;
  if (!arrangeRaised(game, cards, { ignoreHandSize: true })) return null;
  const naturals = cards.filter((card) => !isWild(card));
  const pool = naturals.length ? naturals : cards;
  const card = [...pool].sort((a, b) => cardValue(a) - cardValue(b))[0];
  return game.canDiscard(card.id).ok ? card : null;
}
