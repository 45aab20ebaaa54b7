// The card-table page without its DOM: the game, the page's own state
// (raised cards, the screen showing, hover), the flow between turns, hands
// and games, clicks turned into game actions, and the true state the debug
// hook reports. The browser page (table-app.js) gives it a clock and draws
// it; tools drive it directly.

import { Game } from '../game/game.js';
import { DIALOG_ICON, DIALOG_SLOT, SLOT, contains, GEAR_CENTRE } from './layout.js';
import { interruptBefore, interstitialAfter } from './options.js';
import { buildTableView, tableTruth } from './table-view.js';
import { targetAt } from './click-map.js';
import { clickTable } from './table-actions.js';

const SCREEN = { table: 5, dialog: null, end: 3 };

// options: parsed page options (options.js). hooks: later(step, delay) runs
// step after delay ms and returns a cancel function; changed() after every
// change worth drawing; urlChanged(options) when the seed or games count
// changed; leave(path, options) to go to another page of the site;
// requested(kind, result, laidDown) after every request of the person's seat
// the game answered; gameEnded(game); journal() what the truth reports as the
// visit's journal. All but later and leave may be left out.
export class TableSession {
  constructor(options, hooks) {
    this.options = { ...options };
    this.hooks = hooks;
    this.cancel = null;
    this.refusals = 0;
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
    this.hooks.urlChanged?.(this.options);
    this.advance();
  }

  // ---- flow -----------------------------------------------------------------

  // Moves the table on after every change: computer turns (paced), the next
  // hand, the end of the game, and the interrupting dialogs.
  advance() {
    this.cancel?.();
    this.cancel = null;
    const game = this.game;
    if (game.phase === 'gameOver') {
      if (this.screen !== 'end') this.hooks.gameEnded?.(game);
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
    this.hooks.changed?.();
  }

  later(step, delay) {
    if (delay <= 0) {
      step();
      return;
    }
    this.cancel = this.hooks.later(step, delay);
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
    this.hooks.changed?.();
  }

  continueAfterGame() {
    const finished = this.options.games + 1;
    const next = { ...this.options, games: finished, seed: this.options.seed + 1 };
    if (interstitialAfter(finished, this.options.interstitial)) {
      this.hooks.leave('/games/canasta/break', next);
      return;
    }
    this.options.games = finished;
    this.newGame(next.seed);
  }

  // ---- input ----------------------------------------------------------------

  // A click at page point (x, y), Shift held or not.
  click(x, y, shift) {
    if (this.screen === 'dialog' || this.screen === 'end') {
      const onCross = this.screen === 'dialog' && this.dialog.kind === 1 && nearIcon(DIALOG_ICON[1], x, y);
      if (this.hoverAt(x, y) === 'dialog' || onCross) {
        if (this.screen === 'end') this.continueAfterGame();
        else this.closeDialog();
      }
      return;
    }
    this.act(targetAt(this.view(), x, y), shift);
  }

  act(target, shift) {
    this.ui.message = '';
    if (!target) {
      this.hooks.changed?.();
      return;
    }
    const { result, selected } = clickTable(this.game, this.ui.selected, target, shift);
    this.ui.selected = selected;
    if (target.type !== 'hand') {
      const kind = target.type === 'button' ? `${target.name} button` : target.type;
      const laysDown = ['meld', 'discard'].includes(target.type) || (target.type === 'button' && target.name !== 'discard');
      this.hooks.requested?.(kind, result, laysDown);
    }
    if (!result.ok) {
      this.ui.message = result.error;
      this.refusals += 1;
    }
    this.advance();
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

  // True when the hover changed.
  hover(x, y) {
    const hover = this.hoverAt(x, y);
    if (hover === this.ui.hover) return false;
    this.ui.hover = hover;
    return true;
  }

  // ---- state ----------------------------------------------------------------

  view() {
    return buildTableView(this.game, this.ui);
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
      pileOffered: onTable && table.pileOffered,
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
      ...(this.hooks.journal ? { journal: this.hooks.journal() } : {}),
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
    this.hooks.changed?.();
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
