// The practice table: one game of four-player partnership Canasta. Holds the
// whole state, checks every request against the rules and applies it. Seat 0
// is the person; the computer seats are played through stepComputer().

import { buildDeck, isWild, isRedThree, isBlackThree, sortHand, sumValues } from './cards.js';
import { Random } from './random.js';
import {
  CANASTA_SIZE, HAND_SIZE, checkMeld, checkPileTake, groupByRank, hasCanasta, initialMinimum,
  meldRankOf, scoreSide, canastaKind,
} from './rules.js';
import { DEFAULT_LEVEL, playerAt } from './levels.js';

const PERSON = 0;
const SEATS = [0, 1, 2, 3];
const fail = (error) => ({ ok: false, error });
const ONE_CARD_PILE = 'With one card in your hand you may not take a pile of one card.';

export const sideOf = (seat) => seat % 2;
const seatsOfSide = (side) => [side, side + 2];

export class Game {
  constructor({ seed = 1, target = 5000, computerSeats = [1, 2, 3], levels = SEATS.map(() => DEFAULT_LEVEL) } = {}) {
    this.target = target;
    this.computerSeats = [...computerSeats];
    this.levels = [...levels];
    this.random = new Random(seed);
    this.scores = [0, 0];
    this.handNumber = 0;
    this.winner = null;
    this.events = [];
    this.lastSeq = 0;
    this.dealHand();
  }

  static fromSnapshot(data) {
    const game = Object.create(Game.prototype);
    Object.assign(game, structuredClone(data));
    game.random = new Random(0);
    game.random.state = data.randomState;
    delete game.randomState;
    return game;
  }

  snapshot() {
    const { random, ...state } = this;
    return structuredClone({ ...state, randomState: random.state });
  }

  // ---- public state -------------------------------------------------------

  get stockCount() { return this.stock.length; }
  get topDiscard() { return this.discardPile.at(-1) ?? null; }
  get isComputerTurn() {
    return (this.phase === 'draw' || this.phase === 'play') && this.computerSeats.includes(this.currentSeat);
  }

  sideOf(seat) { return sideOf(seat); }
  hasMelded(side) { return Object.keys(this.melds[side]).length > 0; }
  minimumFor(side) { return this.hasMelded(side) ? 0 : initialMinimum(this.scores[side]); }
  isPileFrozenFor(side) { return this.pileFrozen || !this.hasMelded(side); }
  isPileBlocked() { return this.topDiscard !== null && isBlackThree(this.topDiscard); }

  // ---- the person's actions and queries ----------------------------------

  drawFromStock() { return this.perform(PERSON, { type: 'draw' }); }
  takePile(selection = []) { return this.perform(PERSON, { type: 'takePile', selection }); }
  meld(selection) { return this.perform(PERSON, { type: 'meld', selection }); }
  layOff(cardIds, rank) { return this.perform(PERSON, { type: 'layOff', cardIds, rank }); }
  discard(cardId) { return this.perform(PERSON, { type: 'discard', cardId }); }

  canDraw() { return answer(this.plan(PERSON, { type: 'draw' })); }
  canTakePile(selection = []) { return answer(this.plan(PERSON, { type: 'takePile', selection })); }
  canMeld(selection, { ignoreHandSize = false } = {}) {
    return answer(this.plan(PERSON, { type: 'meld', selection, ignoreHandSize }));
  }
  canLayOff(cardIds, rank) { return answer(this.plan(PERSON, { type: 'layOff', cardIds, rank })); }
  canDiscard(cardId) {
    if (cardId === undefined) return answer(this.checkTurn(PERSON, 'play'));
    return answer(this.plan(PERSON, { type: 'discard', cardId }));
  }

  // ---- computer seats -----------------------------------------------------

  stepComputer() {
    if (!this.isComputerTurn) return fail('It is not a computer player\'s turn.');
    const seat = this.currentSeat;
    const action = this.choose(seat);
    const result = this.perform(seat, action);
    if (result.ok) return { ok: true, action };
    // A rule the player did not foresee: keep the table moving with a plain move.
    const fallback = this.plainAction(seat);
    return { ...this.perform(seat, fallback), action: fallback, fallback: true, rejected: result.error };
  }

  // Drawing, or discarding the first card the rules allow; a player in the
  // play phase always holds one (hands keep two cards until a canasta).
  plainAction(seat) {
    if (this.phase === 'draw') return { type: 'draw' };
    const card = this.hands[seat].find((held) => this.plan(seat, { type: 'discard', cardId: held.id }).ok);
    return { type: 'discard', cardId: card?.id };
  }

  suggest() {
    if (this.phase !== 'draw' && this.phase !== 'play') return null;
    return this.choose(this.currentSeat);
  }

  // The decision of the seat's level of play from what the seat may know.
  choose(seat) {
    return playerAt(this.levels[seat])(this.viewFor(seat));
  }

  // What a seat may know: its own hand and the public table, plus a rule
  // check of its own requests (which reads nothing hidden).
  viewFor(seat) {
    const side = sideOf(seat);
    return {
      ...structuredClone({
        seat, side, phase: this.phase, hand: this.hands[seat], melds: this.melds,
        discardPile: this.discardPile, topDiscard: this.topDiscard, pileFrozen: this.pileFrozen,
        stockCount: this.stock.length, handCounts: this.hands.map((hand) => hand.length),
        scores: this.scores, minimum: this.minimumFor(side),
      }),
      check: (action) => this.plan(seat, action),
    };
  }

  // ---- hands --------------------------------------------------------------

  nextHand() {
    if (this.phase !== 'handOver') return fail('The hand is not over.');
    this.dealHand();
    return { ok: true };
  }

  dealHand() {
    this.handNumber += 1;
    const firstSeat = (this.handNumber - 1) % 4;
    this.stock = this.random.shuffle(buildDeck());
    this.hands = SEATS.map(() => []);
    for (let round = 0; round < HAND_SIZE; round += 1) {
      for (const offset of SEATS) this.hands[(firstSeat + offset) % 4].push(this.stock.pop());
    }
    this.discardPile = [];
    this.pileFrozen = false;
    this.turnUpCard();
    this.melds = [{}, {}];
    this.redThrees = [[], []];
    this.handScores = null;
    this.laidEarlier = SEATS.map(() => false);
    this.laidThisTurn = {};
    this.currentSeat = firstSeat;
    this.phase = 'draw';
    this.log({ type: 'deal', hand: this.handNumber, firstSeat });
    for (const offset of SEATS) this.layOutDealtRedThrees((firstSeat + offset) % 4);
    SEATS.forEach((seat) => { this.hands[seat] = sortHand(this.hands[seat]); });
  }

  // A wild card or red three turned up is covered by the next card and
  // freezes the pile.
  turnUpCard() {
    for (;;) {
      const card = this.stock.pop();
      this.discardPile.push(card);
      if (!isWild(card) && !isRedThree(card)) return;
      this.pileFrozen = true;
    }
  }

  layOutDealtRedThrees(seat) {
    for (;;) {
      const redThree = this.hands[seat].find(isRedThree);
      if (!redThree) return;
      this.hands[seat] = this.hands[seat].filter((card) => card !== redThree);
      this.layOutRedThree(seat, redThree);
      this.hands[seat].push(this.stock.pop());
    }
  }

  layOutRedThree(seat, card) {
    this.redThrees[sideOf(seat)].push(card);
    this.log({ type: 'redThree', seat, card });
  }

  // ---- checking requests --------------------------------------------------

  // Checks a request of `seat` against the rules without changing anything.
  plan(seat, action) {
    switch (action?.type) {
      case 'draw': return this.checkTurn(seat, 'draw');
      case 'takePile': return this.planTakePile(seat, action.selection);
      case 'meld': return this.planMeld(seat, action.selection, action);
      case 'layOff': return this.planLayOff(seat, action.cardIds, action.rank);
      case 'discard': return this.planDiscard(seat, action.cardId);
      default: return fail('Unknown action.');
    }
  }

  checkTurn(seat, phase) {
    if (this.phase === 'handOver' || this.phase === 'gameOver') return fail('The hand is over.');
    if (seat !== this.currentSeat) return fail('It is not your turn.');
    if (phase === 'draw' && this.phase !== 'draw') return fail('You have already drawn this turn.');
    if (phase === 'play' && this.phase !== 'play') return fail('Draw a card or take the pile first.');
    return { ok: true };
  }

  // Cards of the seat's hand named by `ids`; each at most once.
  resolve(seat, ids) {
    if (!Array.isArray(ids)) return fail('Select some cards.');
    const cards = [];
    for (const id of ids) {
      const card = this.hands[seat].find((held) => held.id === id);
      if (!card) return fail('That card is not in your hand.');
      if (cards.includes(card)) return fail('A card was selected twice.');
      cards.push(card);
    }
    return { ok: true, cards };
  }

  // A selection is a flat array of ids or an array of groups, one meld each:
  // a group is an array of ids, or { rank, ids } naming the meld it joins
  // (how wild cards alone go onto an existing meld).
  resolveSelection(seat, selection) {
    if (!Array.isArray(selection)) return fail('Select some cards.');
    const isGroup = (item) => Array.isArray(item) || Array.isArray(item?.ids);
    const grouped = selection.length > 0 && selection.every(isGroup);
    const idsOf = (item) => (Array.isArray(item) ? item : item.ids);
    const all = this.resolve(seat, grouped ? selection.flatMap(idsOf) : selection);
    if (!all.ok) return all;
    const groups = grouped
      ? selection.map((item) => ({ cards: this.resolve(seat, idsOf(item)).cards, rank: Array.isArray(item) ? undefined : item.rank }))
      : null;
    return { ok: true, cards: all.cards, groups };
  }

  // Checks melds laid down together by one action: a canasta or the
  // initial minimum may only come from them all; `extra` is what else the
  // action lays down or takes into the hand (the pile).
  checkLayDown(seat, groups, { extraValue = 0, handAfter, ignoreHandSize = false }) {
    const side = sideOf(seat);
    const results = groups.map((group) => {
      const rank = group.rank ?? meldRankOf(group.cards);
      const existing = rank ? this.melds[side][rank]?.cards ?? [] : [];
      return { rank, cards: group.cards, existing, kind: canastaKind([...existing, ...group.cards]) };
    });
    const ranks = results.map((result) => result.rank);
    if (new Set(ranks).size !== ranks.length && !ranks.includes(null)) return fail('Two melds of the same rank.');
    const canGoOut = hasCanasta(this.melds[side]) || results.some((result) => result.kind !== null);
    const goingOut = canGoOut && handAfter <= 1;
    for (const result of results) {
      const check = checkMeld(result.cards, result.existing, { goingOut });
      if (!check.ok) return check;
      if (result.rank !== check.rank) return fail('Those cards do not fit that meld.');
    }
    if (!this.hasMelded(side)) {
      const value = extraValue + sumValues(groups.flatMap((group) => group.cards));
      const minimum = this.minimumFor(side);
      if (value < minimum) return fail(`Your side's first meld needs ${minimum} points (this is ${value}).`);
    }
    if (handAfter < 2 && !canGoOut && !ignoreHandSize) return fail('Your side needs a canasta to go out: keep two cards.');
    return { ok: true, groups: results.map(({ rank, cards }) => ({ rank, cards })) };
  }

  // `ignoreHandSize` answers whether the melds would be allowed if the player
  // did not have to keep cards (the page's question when raised cards are stuck).
  planMeld(seat, selection, { ignoreHandSize = false } = {}) {
    const turn = this.checkTurn(seat, 'play');
    if (!turn.ok) return turn;
    const chosen = this.resolveSelection(seat, selection);
    if (!chosen.ok) return chosen;
    const grouping = chosen.groups ? { ok: true, groups: chosen.groups } : groupByRank(chosen.cards);
    if (!grouping.ok) return grouping;
    const groups = grouping.groups.map((group) => (Array.isArray(group) ? { cards: group } : group));
    return this.checkLayDown(seat, groups, { handAfter: this.hands[seat].length - chosen.cards.length, ignoreHandSize });
  }

  planLayOff(seat, cardIds, rank) {
    const turn = this.checkTurn(seat, 'play');
    if (!turn.ok) return turn;
    const chosen = this.resolve(seat, cardIds);
    if (!chosen.ok) return chosen;
    if (chosen.cards.length === 0) return fail('Select the cards to lay off.');
    if (!this.melds[sideOf(seat)][rank]) return fail('Your side has no meld of that rank.');
    return this.checkLayDown(seat, [{ rank, cards: chosen.cards }],
      { handAfter: this.hands[seat].length - chosen.cards.length });
  }

  planTakePile(seat, selection) {
    const turn = this.checkTurn(seat, 'draw');
    if (!turn.ok) return turn;
    if (this.holdsOneCardBesideOneCardPile(seat)) return fail(ONE_CARD_PILE);
    const chosen = this.resolveSelection(seat, selection);
    if (!chosen.ok) return chosen;
    const top = this.topDiscard;
    const side = sideOf(seat);
    const withTop = chosen.groups ? chosen.groups[0].cards : chosen.cards.filter((card) => isWild(card) || card.rank === top?.rank);
    let others = chosen.groups ? chosen.groups.slice(1) : [];
    if (!chosen.groups) {
      const rest = chosen.cards.filter((card) => !withTop.includes(card));
      if (rest.length) {
        const grouping = groupByRank(rest);
        if (!grouping.ok) return grouping;
        others = grouping.groups.map((cards) => ({ cards }));
      }
    }
    const take = checkPileTake({
      top, pileFrozen: this.pileFrozen, sideHasMelded: this.hasMelded(side),
      existing: top ? this.melds[side][top.rank] : null, fromHand: withTop,
    });
    if (!take.ok) return take;
    const pileToHand = this.discardPile.slice(0, -1).filter((card) => !isRedThree(card)).length;
    const laidDown = this.checkLayDown(seat,
      [{ rank: top.rank, cards: [top, ...withTop] }, ...others],
      { handAfter: this.hands[seat].length - chosen.cards.length + pileToHand });
    if (!laidDown.ok) return laidDown;
    // The top card is not in the hand: the lay-down takes it from the pile.
    laidDown.groups[0].cards = withTop;
    return { ...laidDown, top };
  }

  planDiscard(seat, cardId) {
    const turn = this.checkTurn(seat, 'play');
    if (!turn.ok) return turn;
    const chosen = this.resolve(seat, [cardId]);
    if (!chosen.ok) return chosen;
    if (this.hands[seat].length === 1 && !hasCanasta(this.melds[sideOf(seat)])) {
      return fail('Your side needs a canasta to go out.');
    }
    return { ok: true, card: chosen.cards[0] };
  }

  // ---- applying requests --------------------------------------------------

  perform(seat, action) {
    const planned = this.plan(seat, action);
    if (!planned.ok) return answer(planned);
    switch (action.type) {
      case 'draw': this.applyDraw(seat); break;
      case 'takePile': this.applyTakePile(seat, planned); break;
      case 'meld':
      case 'layOff': this.applyLayDown(seat, planned.groups); break;
      case 'discard': this.applyDiscard(seat, planned.card); break;
      default: break;
    }
    return { ok: true };
  }

  applyDraw(seat) {
    for (;;) {
      if (this.stock.length === 0) {
        this.log({ type: 'stockOut', seat });
        this.endHand(null);
        return;
      }
      const card = this.stock.pop();
      if (!isRedThree(card)) {
        this.addToHand(seat, [card]);
        this.log(seat === PERSON ? { type: 'draw', seat, card } : { type: 'draw', seat });
        this.phase = 'play';
        return;
      }
      this.layOutRedThree(seat, card);
    }
  }

  applyTakePile(seat, planned) {
    const pile = this.discardPile;
    this.discardPile = [];
    this.pileFrozen = false;
    const [first, ...others] = planned.groups;
    this.log({ type: 'takePile', seat, card: planned.top, count: pile.length, withCards: first.cards });
    this.removeFromHand(seat, planned.groups.flatMap((group) => group.cards));
    this.addToMeld(seat, first.rank, [planned.top, ...first.cards]);
    for (const group of others) this.addToMeld(seat, group.rank, group.cards);
    for (const card of pile.slice(0, -1)) {
      if (isRedThree(card)) this.layOutRedThree(seat, card);
      else this.addToHand(seat, [card]);
    }
    this.noteLaid([{ rank: first.rank, cards: [planned.top, ...first.cards] }, ...others]);
    this.phase = 'play';
    if (this.hands[seat].length === 0) this.goOut(seat);
  }

  applyLayDown(seat, groups) {
    this.removeFromHand(seat, groups.flatMap((group) => group.cards));
    for (const group of groups) this.addToMeld(seat, group.rank, group.cards);
    this.noteLaid(groups);
    if (this.hands[seat].length === 0) this.goOut(seat);
  }

  applyDiscard(seat, card) {
    this.removeFromHand(seat, [card]);
    this.discardPile.push(card);
    if (isWild(card)) this.pileFrozen = true;
    this.log({ type: 'discard', seat, card });
    if (this.hands[seat].length === 0) this.goOut(seat);
    else this.endTurn(seat);
  }

  // Cards the player to move has laid down this turn, by rank: whether the
  // player laid anything, and whether a canasta came from the hand alone.
  noteLaid(groups) {
    for (const group of groups) this.laidThisTurn[group.rank] = (this.laidThisTurn[group.rank] ?? 0) + group.cards.length;
  }

  addToMeld(seat, rank, cards) {
    const melds = this.melds[sideOf(seat)];
    const isNew = !melds[rank];
    const meld = melds[rank] ?? { rank, cards: [], canasta: null };
    meld.cards = [...meld.cards, ...sortHand(cards)];
    meld.canasta = canastaKind(meld.cards);
    melds[rank] = meld;
    this.log({ type: isNew ? 'meld' : 'layOff', seat, rank, cards, canasta: meld.canasta });
  }

  addToHand(seat, cards) {
    this.hands[seat] = sortHand([...this.hands[seat], ...cards]);
  }

  removeFromHand(seat, cards) {
    const ids = new Set(cards.map((card) => card.id));
    this.hands[seat] = this.hands[seat].filter((card) => !ids.has(card.id));
  }

  endTurn(seat) {
    if (Object.keys(this.laidThisTurn).length) this.laidEarlier[seat] = true;
    this.laidThisTurn = {};
    this.currentSeat = (seat + 1) % 4;
    this.phase = 'draw';
    if (this.stock.length === 0 && !this.pileMightBeTaken(this.currentSeat)) {
      this.log({ type: 'stockOut', seat: this.currentSeat });
      this.endHand(null);
    }
  }

  // A quick necessary condition for taking the pile, used to end a hand at
  // once when the stock is empty and the next player has no way to go on.
  pileMightBeTaken(seat) {
    const top = this.topDiscard;
    if (!top || isWild(top) || isBlackThree(top) || this.holdsOneCardBesideOneCardPile(seat)) return false;
    const hand = this.hands[seat];
    const naturals = hand.filter((card) => card.rank === top.rank).length;
    if (naturals >= 2) return true;
    if (this.isPileFrozenFor(sideOf(seat))) return false;
    return Boolean(this.melds[sideOf(seat)][top.rank]) || (naturals === 1 && hand.some(isWild));
  }

  // A player holding one card may not take a pile of one card: taking it
  // would let the player go out on the card just discarded to them.
  holdsOneCardBesideOneCardPile(seat) {
    return this.hands[seat].length === 1 && this.discardPile.length === 1;
  }

  // Concealed: nothing laid down in earlier turns, and the cards laid down in
  // this one hold a whole canasta of their own (a canasta the side already
  // had does not make a hand concealed).
  goOut(seat) {
    const ownCanasta = Object.values(this.laidThisTurn).some((count) => count >= CANASTA_SIZE);
    const concealed = !this.laidEarlier[seat] && ownCanasta;
    this.log({ type: 'goOut', seat, concealed });
    this.endHand(seat, concealed);
  }

  endHand(outSeat, concealed = false) {
    this.handScores = [0, 1].map((side) => scoreSide({
      melds: this.melds[side],
      redThreeCount: this.redThrees[side].length,
      inHand: seatsOfSide(side).flatMap((seat) => this.hands[seat]),
      wentOut: outSeat !== null && sideOf(outSeat) === side ? (concealed ? 'concealed' : 'out') : null,
    }));
    this.scores = this.scores.map((score, side) => score + this.handScores[side].total);
    this.phase = 'handOver';
    this.log({ type: 'handOver', handScores: this.handScores });
    const [a, b] = this.scores;
    if (Math.max(a, b) >= this.target && a !== b) {
      this.winner = a > b ? 0 : 1;
      this.phase = 'gameOver';
      this.log({ type: 'gameOver', winner: this.winner });
    }
  }

  log(event) {
    this.lastSeq += 1;
    this.events.push(structuredClone({ seq: this.lastSeq, ...event }));
  }
}

// What a query answers: the verdict without the internal plan.
function answer(result) {
  return result.ok ? { ok: true } : { ok: false, error: result.error };
}

