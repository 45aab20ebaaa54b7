// The card-table page without its DOM: the game, the page's own state
// (raised cards, the screen showing, hover, the gear's menu), the flow
// between turns, hands and games, clicks turned into game actions, and the
// true state the debug hook reports. The browser page (table-app.js) gives
// it a clock and draws it; tools drive it directly.

import { Game } from '../game/game.js';
import { DIALOG_ICON, DIALOG_SLOT, SLOT, contains, GEAR_CENTRE } from './layout.js';
import { interruptBefore, interstitialAfter, turnDialogKinds } from './options.js';
import { buildTableView, tableTruth } from './table-view.js';
import { targetAt } from './click-map.js';
import { clickTable } from './table-actions.js';
import { GEAR_MENU, menuItemAt } from './gear-menu.js';
import { pileTakeNotice } from './notices.js';
import { stageTopDiscard } from './staging.js';

// The help page covers the gear and shows no other icon: the reader sees no
// screen of the game there.
const SCREEN = { table: 5, dialog: null, end: 3, help: 0 };
// The computer players' speeds the gear's menu steps through (ms per step).
const SPEEDS = [1400, 700, 250];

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
    this.idleCancel = null;
    this.refusals = 0;
    this.newGame(this.options.seed);
  }

  newGame(seed) {
    this.idleCancel?.();
    this.idleCancel = null;
    this.options.seed = seed;
    this.game = new Game({ seed, target: this.options.target, levels: Array(4).fill(this.options.level) });
    this.ui = { selected: new Set(), hover: null, message: '', notice: '', menu: false, seed, pace: this.options.pace };
    this.screen = 'table';
    this.dialog = null;
    this.personTurns = 0;
    this.wasPersonsDraw = false;
    this.hooks.urlChanged?.(this.options);
    this.advance();
  }

  // ---- flow -----------------------------------------------------------------

  // Moves the table on after every change: computer turns (paced), the
  // hand's result (shown until it is closed, which deals the next hand), the
  // end of the game, and the interrupting dialogs.
  advance() {
    const game = this.game;
    // A click while the computers play changes nothing of theirs: their step
    // already due stays due, or a steady clicker (a person, or a tool asking
    // for a card every half second) would hold them back for ever.
    const due = this.computerStepDue;
    if (due && due.game === game && due.moves === game.events.length && game.isComputerTurn) {
      this.hooks.changed?.();
      return;
    }
    this.computerStepDue = null;
    this.cancel?.();
    this.cancel = null;
    if (game.phase === 'gameOver') {
      if (this.screen !== 'end') this.hooks.gameEnded?.(game);
      this.screen = 'end';
      this.ui.selected.clear();
      this.ui.menu = false;
    } else if (game.phase === 'handOver') {
      this.ui.selected.clear();
      // The last move stays in view for a step before the result covers it.
      if (!this.resultsWait()) this.later(() => { game.nextHand(); this.advance(); }, this.options.pace * 3);
      else if (this.dialog?.why !== 'result') this.later(() => this.showResult(), this.options.pace);
    } else if (game.isComputerTurn) {
      this.computerStepDue = { game, moves: game.events.length };
      this.later(() => { this.computerStepDue = null; game.stepComputer(); this.advance(); }, this.options.pace);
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
      this.ui.message = '';
      this.ui.notice = '';
      const interrupt = interruptBefore(this.personTurns, this.options.interrupt, turnDialogKinds(this.options));
      if (interrupt && this.screen === 'table') this.showDialog({ ...interrupt, why: 'turn' });
      this.armIdle();
    }
    this.wasPersonsDraw = isDraw;
  }

  // dialog: { kind, red, why }; `why` tells how it came: 'turn' (every N-th
  // turn), 'idle', 'result' (the hand's result; closing it deals the next
  // hand) or 'command'.
  showDialog(dialog) {
    this.dialog = dialog;
    this.screen = 'dialog';
    this.ui.menu = false;
  }

  // A hand's result waits to be closed, except for tools (control=1) that
  // asked for no dialogs (interrupt=0): for them the next hand comes at once.
  resultsWait() {
    return !this.options.control || this.options.interrupt > 0;
  }

  // The hand's result: dialog 4's picture and CLOSE button (an interrupting
  // dialog the assistant answers), its sky red when the person's side lost
  // the hand.
  showResult() {
    const scores = this.game.handScores;
    this.showDialog({ kind: 4, red: scores[0].total < scores[1].total, why: 'result' });
    this.hooks.changed?.();
  }

  closeDialog() {
    const wasResult = this.dialog?.why === 'result';
    this.dialog = null;
    this.screen = 'table';
    if (wasResult && this.game.phase === 'handOver') {
      this.game.nextHand();
      this.advance();
      return;
    }
    this.hooks.changed?.();
  }

  // "Still there?" for a person who has not touched the page for a while in
  // their turn. Tools (control=1) get it by turns instead.
  armIdle() {
    this.idleCancel?.();
    this.idleCancel = null;
    if (this.options.control || this.options.idle <= 0 || !this.isPersonsTurn()) return;
    this.idleCancel = this.hooks.later(() => {
      this.idleCancel = null;
      if (this.screen === 'table' && this.isPersonsTurn()) {
        this.showDialog({ kind: 2, red: false, why: 'idle' });
        this.hooks.changed?.();
      }
    }, this.options.idle * 1000);
  }

  // Any touch of the page by the person: the idle clock starts again.
  activity() {
    if (this.idleCancel) this.armIdle();
  }

  isPersonsTurn() {
    const game = this.game;
    return game.currentSeat === 0 && (game.phase === 'draw' || game.phase === 'play');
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
    this.activity();
    if (this.screen === 'help') {
      this.screen = 'table';
      this.hooks.changed?.();
      return;
    }
    if (this.screen === 'dialog' || this.screen === 'end') {
      const onCross = this.screen === 'dialog' && this.dialog.kind === 1 && nearIcon(DIALOG_ICON[1], x, y);
      if (this.hoverAt(x, y) === 'dialog' || onCross) {
        if (this.screen === 'end') this.continueAfterGame();
        else this.closeDialog();
      }
      return;
    }
    if (this.ui.menu) {
      this.chooseFromMenu(menuItemAt(x, y));
      return;
    }
    if (nearIcon(GEAR_CENTRE, x, y)) {
      this.ui.menu = true;
      this.hooks.changed?.();
      return;
    }
    this.act(targetAt(this.view(), x, y), shift);
  }

  // The gear's menu: the computer players' speed, the table's rules, the
  // lobby. A click anywhere else closes it.
  chooseFromMenu(item) {
    this.ui.menu = false;
    if (item === 'speed') {
      const next = SPEEDS[(SPEEDS.indexOf(this.options.pace) + 1) % SPEEDS.length];
      this.options.pace = next;
      this.ui.pace = next;
      this.hooks.urlChanged?.(this.options);
      this.advance();
      return;
    }
    if (item === 'rules') this.screen = 'help';
    if (item === 'lobby') {
      this.hooks.leave('/', this.options);
      return;
    }
    this.hooks.changed?.();
  }

  act(target, shift) {
    this.ui.message = '';
    this.ui.notice = '';
    if (!target) {
      this.hooks.changed?.();
      return;
    }
    const raisedBefore = new Set(this.ui.selected);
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
    } else if (target.type === 'discard') {
      this.ui.notice = pileTakeNotice(this.game.events.findLast((event) => event.type === 'takePile'), raisedBefore);
    }
    this.advance();
  }

  hoverAt(x, y) {
    // Like clicks, hover answers in the whole slot the reader clicks into.
    if (this.screen === 'dialog') return contains(DIALOG_SLOT[this.dialog.kind](DIALOG_ICON[this.dialog.kind]), x, y) ? 'dialog' : null;
    if (this.screen === 'end') return contains(DIALOG_SLOT[3](DIALOG_ICON[3]), x, y) ? 'dialog' : null;
    if (this.screen === 'help') return null;
    if (this.ui.menu) {
      const item = menuItemAt(x, y);
      return item ? `menu:${item}` : null;
    }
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
    const dialog = this.screen === 'dialog' ? this.dialog.why ?? 'command' : null;
    const table = tableTruth(this.game, this.view());
    const onTable = screen === 5;
    return {
      page: 'game',
      screen,
      ...(dialog ? { dialog } : {}),
      ...(this.ui.menu ? { menu: GEAR_MENU.map((item) => item.name) } : {}),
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
      case 'dialog': this.showDialog({ kind: c.kind, red: !!c.red, why: 'command' }); break;
      case 'table': this.closeDialog(); break;
      case 'hover': this.ui.hover = c.target ?? null; break;
      case 'select': this.ui.selected = new Set(c.ids); break;
      case 'click': this.act(c.target, !!c.shift); break;
      case 'personStep': this.personStep(); break;
      case 'playOut': this.playOut(c.limit ?? 5000); break;
      case 'pileTop': {
        const staged = stageTopDiscard(this.game, c.rank, c.suit ?? null);
        if (!staged.ok) return staged;
        this.advance();
        break;
      }
      case 'menu': this.ui.menu = !!c.open; break;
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
  // seats answer at once), closing each hand's result as the person would;
  // a short target keeps this quick.
  playOut(limit) {
    for (let n = 0; n < limit && this.game.phase !== 'gameOver'; n += 1) {
      if (this.dialog?.why === 'result') this.closeDialog();
      else if (this.game.currentSeat !== 0 || this.game.phase === 'handOver') break;
      else this.personStep();
    }
  }
}

function nearIcon(c, x, y) {
  return Math.abs(x - c.x) <= 9 && Math.abs(y - c.y) <= 9;
}
