// The card-table page in the browser: gives the table session (table-session.js)
// its clock, its address bar and its canvas, forwards clicks and pointer moves,
// and exposes the true state through window.practiceState().

import { PAGE } from './layout.js';
import { parseOptions, formatOptions } from './options.js';
import { TableSession } from './table-session.js';
import { paintTable } from './paint/table.js';
import { paintDialog, paintEnd } from './paint/dialogs.js';
import { paintHelp } from './paint/help.js';
import { handResult } from './hand-result.js';
import { paintFelt } from './paint/felt.js';
import { loadFonts } from './paint/fonts.js';
import { connectControl } from './control-channel.js';
import { readJournal, recordGameEnd, recordRequest, watchPresses } from './journal.js';

export class TablePage {
  constructor(canvas, location, win) {
    this.canvas = canvas;
    this.ctx = canvas.getContext('2d');
    this.felt = win.document.createElement('canvas');
    this.felt.width = PAGE.width;
    this.felt.height = PAGE.height;
    paintFelt(this.felt.getContext('2d'), PAGE.width, PAGE.height);
    this.session = new TableSession(parseOptions(location.search), {
      later: (step, delay) => {
        const timer = win.setTimeout(step, delay);
        return () => win.clearTimeout(timer);
      },
      changed: () => this.render(),
      urlChanged: (options) => win.history.replaceState(null, '', `${location.pathname}${formatOptions(options)}`),
      leave: (path, options) => win.location.assign(`${path}${formatOptions(options)}`),
      requested: (kind, result, laidDown) => recordRequest(win, kind, result, laidDown),
      gameEnded: (game) => recordGameEnd(win, game),
      journal: () => readJournal(win),
    });
  }

  get options() { return this.session.options; }

  pagePoint(event) {
    const box = this.canvas.getBoundingClientRect();
    return { x: Math.floor(event.clientX - box.left), y: Math.floor(event.clientY - box.top) };
  }

  onClick(event) {
    const { x, y } = this.pagePoint(event);
    this.session.click(x, y, event.shiftKey);
  }

  onMove(event) {
    const { x, y } = this.pagePoint(event);
    this.session.activity();
    if (this.session.hover(x, y)) this.render();
  }

  render() {
    // The session calls back while it is being built, before it is stored.
    const session = this.session;
    if (!session) return;
    const size = { width: PAGE.width, height: PAGE.height, hover: session.ui.hover };
    paintTable(this.ctx, session.view(), this.felt);
    const game = session.game;
    if (session.screen === 'dialog') {
      const result = session.dialog.why === 'result' ? handResult(game) : null;
      paintDialog(this.ctx, session.dialog, size, { result });
    }
    if (session.screen === 'end') {
      paintEnd(this.ctx, { won: game.winner === 0, scores: game.scores, hands: game.handNumber, result: handResult(game) }, size);
    }
    if (session.screen === 'help') paintHelp(this.ctx, size);
  }
}

export async function start(win) {
  await loadFonts(win.document);
  const canvas = win.document.getElementById('table');
  const page = new TablePage(canvas, win.location, win);
  page.render();
  canvas.addEventListener('click', (e) => page.onClick(e));
  canvas.addEventListener('mousemove', (e) => page.onMove(e));
  win.addEventListener('keydown', () => page.session.activity());
  watchPresses(win);
  win.practiceState = () => page.session.truth();
  win.practiceControl = (command) => page.session.control(command);
  win.document.body.dataset.ready = 'yes';
  if (page.options.control) connectControl(win);
  return page;
}
