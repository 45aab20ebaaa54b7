// The card-table page: owns the game and the page's own state (raised cards,
// the screen showing, hover), turns clicks into game actions, paces the
// computer players and exposes the true state through window.practiceState().

import { Game } from '../game/game.js';
import { PAGE, DIALOG_ICON, DIALOG_SLOT, SLOT, contains, GEAR_CENTRE } from './layout.js';
import { parseOptions, formatOptions, interruptBefore, interstitialAfter } from './options.js';
import { buildTableView, tableTruth } from './table-view.js';
import { targetAt } from './click-map.js';
import { planLayOff, pileSelections } from './offers.js';
import { clickCard } from './selection.js';
import { paintTable } from './paint/table.js';
import { paintDialog, paintEnd } from './paint/dialogs.js';
import { paintFelt } from './paint/felt.js';
import { loadFonts } from './paint/fonts.js';
import { connectControl } from './control-channel.js';
import { readJournal, recordGameEnd, recordRequest, watchPresses } from './journal.js';

const SCREEN = { table: 5, dialog: null, end: 3 };

export class TablePage {
  constructor(canvas, location, win) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d');
    this.win = win;
    this.location = location;
    this.options = parseOptions(location.search);
    this.felt = win.document.createElement('canvas');
    this.felt.width = PAGE.width;
    this.felt.height = PAGE.height;
    paintFelt(this.felt.getContext('2d'), PAGE.width, PAGE.height);
    this.timer = null;
    this.newGame(this.options.seed);
  }

  newGame(seed) {
    this.options.seed = seed;
    this.game = new Game({ seed, target: this.options.target });
    this.ui = { selected: new Set(), hover: null, message: '', seed };
    this.screen = 'table';
    this.dialog = null;
    this.personTurns = 0;
    this.wasPersonsDraw = false;
    this.win.history.replaceState(null, '', `${this.location.pathname}${formatOptions(this.options)}`);
    this.advance();
  }

  // ---- flow -----------------------------------------------------------------

  // Moves the table on after every change: computer turns (paced), the next
  // hand, the end of the game, and the interrupting dialogs.
  advance() {
    this.win.clearTimeout(this.timer);
    this.timer = null;
    const game = this.game;
    if (game.phase === 'gameOver') {
      if (this.screen !== 'end') recordGameEnd(this.win, game);
      this.screen = 'end';
      this.ui.selected.clear();
    } else if (game.phase === 'handOver') {
      this.ui.selected.clear();
      this.later(() => { game.nextHand(); this.advance(); }, this.options.pace * 3);
    } else if (game.isComputerTurn) {
      this.later(() => { game.stepComputer(); this.advance(); }, this.options.pace);
    } else {
      this.noticePersonsTurn();
    }
    this.render();
  }

  later(step, delay) {
    if (delay <= 0) {
      step();
      return;
    }
    this.timer = this.win.setTimeout(step, delay);
  }

  noticePersonsTurn() {
    const isDraw = this.game.currentSeat === 0 && this.game.phase === 'draw';
    if (isDraw && !this.wasPersonsDraw) {
      this.personTurns += 1;
      this.ui.selected.clear();
      const interrupt = interruptBefore(this.personTurns, this.options.interrupt);
      if (interrupt && this.screen === 'table') this.showDialog(interrupt);
    }
    this.wasPersonsDraw = isDraw;
  }

  showDialog(dialog) {
    this.dialog = dialog;
    this.screen = 'dialog';
  }

  closeDialog() {
    this.dialog = null;
    this.screen = 'table';
    this.render();
  }

  continueAfterGame() {
    const finished = this.options.games + 1;
    const next = { ...this.options, games: finished, seed: this.options.seed + 1 };
    if (interstitialAfter(finished, this.options.interstitial)) {
      this.win.location.assign(`/games/canasta/break${formatOptions(next)}`);
      return;
    }
    this.options.games = finished;
    this.newGame(next.seed);
  }

  // ---- input ----------------------------------------------------------------

  pagePoint(event) {
    const box = this.canvas.getBoundingClientRect();
    return { x: Math.floor(event.clientX - box.left), y: Math.floor(event.clientY - box.top) };
  }

  onClick(event) {
    const { x, y } = this.pagePoint(event);
    if (this.screen === 'dialog' || this.screen === 'end') {
      if (this.hoverAt(x, y) === 'dialog' || (this.screen === 'dialog' && this.dialog.kind === 1 && nearIcon(DIALOG_ICON[1], x, y))) {
        if (this.screen === 'end') this.continueAfterGame();
        else this.closeDialog();
      }
      return;
    }
    this.act(targetAt(this.view(), x, y), event.shiftKey);
  }

  act(target, shift) {
    this.ui.message = '';
    if (!target) return this.render();
    const game = this.game;
    const selected = this.ui.selected;
    const ids = game.hands[0].filter((card) => selected.has(card.id)).map((card) => card.id);
    let result = { ok: true };
    switch (target.type) {
      case 'hand':
        this.ui.selected = clickCard(selected, target.id, shift);
        break;
      case 'stock': result = game.drawFromStock(); break;
      case 'discard': result = this.takePile(); break;
      case 'meld': result = game.layOff(ids, target.rank); break;
      case 'button':
        if (target.name === 'meld') result = game.meld(ids);
        else if (target.name === 'discard') result = game.discard(ids[0]);
        else result = this.layOffSelection();
        break;
      default: break;
    }
    if (target.type !== 'hand') {
      const kind = target.type === 'button' ? `${target.name} button` : target.type;
      const laysDown = ['meld', 'discard'].includes(target.type) || (target.type === 'button' && target.name !== 'discard');
      recordRequest(this.win, kind, result, laysDown);
    }
    if (!result.ok) this.ui.message = result.error;
    else if (target.type !== 'hand') this.ui.selected.clear();
    this.pruneSelection();
    return this.advance();
  }

  takePile() {
    const game = this.game;
    let last = { ok: false, error: 'There is no discard pile to take.' };
    for (const selection of pileSelections(game, this.ui.selected)) {
      if (!game.canTakePile(selection).ok) {
        last = game.canTakePile(selection);
        continue;
      }
      return game.takePile(selection);
    }
    return last;
  }

  layOffSelection() {
    const steps = planLayOff(this.game, this.ui.selected);
    if (!steps) return { ok: false, error: 'Those cards cannot be laid off.' };
    for (const step of steps) {
      const result = this.game.layOff(step.cardIds, step.rank);
      if (!result.ok) return result;
    }
    return { ok: true };
  }

  pruneSelection() {
    const inHand = new Set(this.game.hands[0].map((card) => card.id));
    for (const id of [...this.ui.selected]) if (!inHand.has(id)) this.ui.selected.delete(id);
  }

  hoverAt(x, y) {
    // Like clicks, hover answers in the whole slot the reader clicks into.
    if (this.screen === 'dialog') return contains(DIALOG_SLOT[this.dialog.kind](DIALOG_ICON[this.dialog.kind]), x, y) ? 'dialog' : null;
    if (this.screen === 'end') return contains(DIALOG_SLOT[3](DIALOG_ICON[3]), x, y) ? 'dialog' : null;
    const view = this.view();
    for (const name of ['meld', 'middle', 'discard']) if (view.offered[name] && contains(SLOT[name], x, y)) return name;
    if (nearIcon(GEAR_CENTRE, x, y)) return 'gear';
    return null;
  }

  onMove(event) {
    const { x, y } = this.pagePoint(event);
    const hover = this.hoverAt(x, y);
    if (hover !== this.ui.hover) {
      this.ui.hover = hover;
      this.render();
    }
  }

  // ---- drawing and truth -----------------------------------------------------

  view() {
    return buildTableView(this.game, this.ui);
  }

  render() {
    const size = { width: PAGE.width, height: PAGE.height, hover: this.ui.hover };
    paintTable(this.ctx, this.view(), this.felt);
    if (this.screen === 'dialog') paintDialog(this.ctx, this.dialog, size);
    if (this.screen === 'end') {
      paintEnd(this.ctx, { won: this.game.winner === 0, scores: this.game.scores, hands: this.game.handNumber }, size);
    }
  }

  truth() {
    const screen = this.screen === 'dialog' ? this.dialog.kind : SCREEN[this.screen];
    const table = tableTruth(this.game, this.view());
    const onTable = screen === 5;
    return {
      page: 'game',
      screen,
      seed: this.options.seed,
      buttons: onTable ? table.buttons : { meld: false, middle: false, discard: false, stock: false },
      dialogButton: screen === 1 || screen === 2 || screen === 4,
      continueButton: screen === 3,
      winMarker: screen === 3 && this.game.winner === 0,
      ...(onTable ? {} : { hiddenTable: true }),
      hand: table.hand,
      topDiscard: table.topDiscard,
      discardRank: table.discardRank,
      meldRanks: table.meldRanks,
      wildMarkers: table.wildMarkers,
      naturalCanasta: table.naturalCanasta,
      score: table.score,
      handNumber: table.handNumber,
      phase: table.phase,
      currentSeat: table.currentSeat,
      stockCount: table.stockCount,
      hover: this.ui.hover,
      journal: readJournal(this.win),
    };
  }

  // Commands for tests and the capture tool: bring the page into a state.
  control(command) {
    const c = typeof command === 'string' ? { do: command } : command;
    switch (c.do) {
      case 'dialog': this.showDialog({ kind: c.kind, red: !!c.red }); break;
      case 'table': this.closeDialog(); break;
      case 'hover': this.ui.hover = c.target ?? null; break;
      case 'select': this.ui.selected = new Set(c.ids); break;
      case 'click': this.act(c.target, !!c.shift); break;
      case 'personStep': this.personStep(); break;
      case 'playOut': this.playOut(c.limit ?? 5000); break;
      case 'pace':
        this.options.pace = Math.max(0, c.ms ?? 0);
        this.advance();
        break;
      case 'newGame': this.newGame(c.seed ?? this.options.seed + 1); break;
      default: return { ok: false, error: `unknown command ${c.do}` };
    }
    this.render();
    return { ok: true, state: this.truth() };
  }

  // Plays one action for the person as the computer would, through the same
  // calls as the buttons.
  personStep() {
    const game = this.game;
    if (game.currentSeat !== 0) return;
    const action = game.suggest();
    if (!action) return;
    const by = {
      draw: () => game.drawFromStock(),
      takePile: () => game.takePile(action.selection),
      meld: () => game.meld(action.selection),
      layOff: () => game.layOff(action.cardIds, action.rank),
      discard: () => game.discard(action.cardId),
    };
    const result = by[action.type]();
    if (!result.ok && game.phase === 'play') game.discard(game.hands[0][0].id);
    if (!result.ok && game.phase === 'draw') game.drawFromStock();
    this.ui.selected.clear();
    this.advance();
  }

  // Plays the person's seat until the game ends (with pace 0 the computer
  // seats answer at once); a short target keeps this quick.
  playOut(limit) {
    for (let n = 0; n < limit && this.game.phase !== 'gameOver'; n += 1) {
      if (this.game.currentSeat !== 0 || this.game.phase === 'handOver') break;
      this.personStep();
    }
  }
}

function nearIcon(c, x, y) {
  return Math.abs(x - c.x) <= 9 && Math.abs(y - c.y) <= 9;
}

export async function start(win) {
  await loadFonts(win.document);
  const canvas = win.document.getElementById('table');
  const page = new TablePage(canvas, win.location, win);
  canvas.addEventListener('click', (e) => page.onClick(e));
  canvas.addEventListener('mousemove', (e) => page.onMove(e));
  watchPresses(win);
  win.practiceState = () => page.truth();
  win.practiceControl = (command) => page.control(command);
  win.document.body.dataset.ready = 'yes';
  if (page.options.control) connectControl(win);
  return page;
}
