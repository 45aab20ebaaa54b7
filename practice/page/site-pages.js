// The two pages outside the game: the lobby (with the home icon in the strip
// at the right where the reader looks for it; a click on it shows the visit
// so far) and the page shown between games (no home icon; one labelled
// button back to the game, worded in turn as a site words it, placed from
// the point where the lobby shows its home icon).

import { homeIconCentre, PAGE } from './layout.js';
import { drawHome } from './paint/icons.js';
import { drawButton, BUTTON_STYLE } from './paint/buttons.js';
import { font, SERIF, loadFonts } from './paint/fonts.js';
import { parseOptions, formatOptions, breakButtonAfter } from './options.js';
import { Random } from '../game/random.js';
import { connectControl } from './control-channel.js';
import { readJournal, watchPresses } from './journal.js';

const button = (cx, cy, w, h) => ({ left: cx - w / 2, top: cy - h / 2, right: cx + w / 2 - 1, bottom: cy + h / 2 - 1 });

export function lobbyButtons(width) {
  const h = homeIconCentre(width);
  return { play: button(h.x - 396, h.y + 200, 180, 40) };
}

export function breakButtons(width) {
  const h = homeIconCentre(width);
  return { back: button(h.x - 396, h.y + 60, 170, 36), continue: button(h.x - 394, h.y + 340, 160, 36) };
}

// The break page's one button after `games` games: where it sits (the
// reader's slot 5 for CONTINUE, slot 6 for the others) and its label.
export function breakButton(games) {
  const kind = breakButtonAfter(games);
  return {
    continue: { place: 'continue', label: 'CONTINUE' },
    back: { place: 'back', label: 'BACK TO GAME' },
    continueGame: { place: 'back', label: 'CONTINUE GAME' },
  }[kind];
}

// The visit so far, from the journal: games played and won.
export function visitLine(journal) {
  const played = journal.games.length;
  if (played === 0) return 'No game finished yet in this visit.';
  const won = journal.games.filter((game) => game.won).length;
  return `This visit: ${played} game${played === 1 ? '' : 's'} played, ${won} won by your side.`;
}

function backdrop(ctx, width, height, seed) {
  const g = ctx.createLinearGradient(0, 0, 0, height);
  g.addColorStop(0, 'rgb(226,232,244)');
  g.addColorStop(1, 'rgb(196,206,226)');
  ctx.fillStyle = g;
  ctx.fillRect(0, 0, width, height);
  const random = new Random(seed);
  for (let i = 0; i < 60; i += 1) {
    ctx.fillStyle = `rgba(90,110,150,${0.05 + random.nextInt(8) / 100})`;
    ctx.beginPath();
    ctx.arc(random.nextInt(width), random.nextInt(height), 6 + random.nextInt(30), 0, Math.PI * 2);
    ctx.fill();
  }
  ctx.fillStyle = 'rgb(40,52,76)';
  ctx.fillRect(0, 0, width, 56);
  ctx.fillStyle = 'rgb(240,240,250)';
  ctx.font = font(22, { bold: true, family: SERIF });
  ctx.fillText('Card Club', 20, 37);
}

function text(ctx, lines, x, y, size = 13) {
  ctx.fillStyle = 'rgb(30,36,56)';
  ctx.font = font(size);
  lines.forEach((line, i) => ctx.fillText(line, x, y + i * (size + 6)));
}

export async function startSitePage(win, kind) {
  await loadFonts(win.document);
  const canvas = win.document.getElementById('site');
  const ctx = canvas.getContext('2d');
  const options = parseOptions(win.location.search);
  const hover = { name: null };
  const home = { open: false };
  const shown = breakButton(options.games);
  // The page follows the window's width, as a site's layout does: the home
  // icon's strip stays at the right edge whatever size the window is given.
  let width = 0;
  let buttons = {};
  const layOut = () => {
    width = Math.max(PAGE.width, win.innerWidth);
    canvas.width = width;
    canvas.height = PAGE.height;
    if (kind === 'lobby') buttons = lobbyButtons(width);
    else buttons = { [shown.place]: breakButtons(width)[shown.place] };
  };
  layOut();

  const render = () => {
    backdrop(ctx, width, PAGE.height, kind === 'lobby' ? 3 : 5);
    if (kind === 'lobby') {
      ctx.fillStyle = 'rgb(40,52,76)';
      ctx.fillRect(width - 60, 56, 60, PAGE.height - 56);
      drawHome(ctx, homeIconCentre(width));
      ctx.fillStyle = 'rgb(30,36,56)';
      ctx.font = font(26, { bold: true, family: SERIF });
      ctx.fillText('Canasta', 60, 120);
      text(ctx, ['Four players, two sides, two decks and four jokers.', 'Your partner sits across the table.'], 60, 160);
      drawButton(ctx, buttons.play, 'PLAY CANASTA', BUTTON_STYLE.bigBlue, { hover: hover.name === 'play' });
      if (home.open) {
        ctx.fillStyle = 'rgba(255,255,255,0.85)';
        ctx.beginPath();
        ctx.roundRect(60, 380, 560, 96, 8);
        ctx.fill();
        ctx.fillStyle = 'rgb(30,36,56)';
        ctx.font = font(14, { bold: true });
        ctx.fillText('You are at home: the lobby of Card Club.', 76, 406);
        text(ctx, [visitLine(readJournal(win)), 'PLAY CANASTA opens a table; there the gear opens the table\'s menu.'], 76, 430);
      }
    } else {
      ctx.fillStyle = 'rgb(30,36,56)';
      ctx.font = font(22, { bold: true, family: SERIF });
      ctx.fillText('Thanks for playing!', 60, 110);
      // Below the slot where the reader looks for the upper button.
      text(ctx, [visitLine(readJournal(win)), `Your next game is ready: press ${shown.label} to play it.`], 60, 330);
      const place = shown.place;
      drawButton(ctx, buttons[place], shown.label, BUTTON_STYLE.bigBlue, { hover: hover.name === place });
    }
  };

  const at = (event) => {
    const box = canvas.getBoundingClientRect();
    const x = event.clientX - box.left;
    const y = event.clientY - box.top;
    return Object.keys(buttons).find((name) => {
      const b = buttons[name];
      // A few pixels of slack: the assistant clicks around the centre of the
      // label it recognised, which sits above the button's middle.
      return x >= b.left - 4 && x <= b.right + 4 && y >= b.top - 4 && y <= b.bottom + 4;
    }) ?? null;
  };
  canvas.addEventListener('mousemove', (event) => {
    const name = at(event);
    if (name !== hover.name) {
      hover.name = name;
      render();
    }
  });
  const onHome = (event) => {
    if (kind !== 'lobby') return false;
    const box = canvas.getBoundingClientRect();
    const c = homeIconCentre(width);
    return Math.abs(event.clientX - box.left - c.x) <= 11 && Math.abs(event.clientY - box.top - c.y) <= 11;
  };
  canvas.addEventListener('click', (event) => {
    if (at(event)) win.location.assign(`/games/canasta${formatOptions(options)}`);
    else if (onHome(event)) {
      home.open = !home.open;
      render();
    }
  });
  win.practiceState = () => ({
    page: kind,
    screen: kind === 'lobby' ? 7 : 8,
    homeIcon: kind === 'lobby' ? homeIconCentre(width) : null,
    buttons: Object.keys(buttons),
    buttonLabel: kind === 'lobby' ? null : shown.label,
    hover: hover.name,
    journal: readJournal(win),
  });
  watchPresses(win);
  win.practiceControl = (command) => {
    if (command && command.do === 'hover') hover.name = command.target ?? null;
    render();
    return { ok: true, state: win.practiceState() };
  };
  win.addEventListener('resize', () => {
    layOut();
    render();
  });
  render();
  win.document.body.dataset.ready = 'yes';
  if (options.control) connectControl(win);
}
