// What the table shows the person beside the game itself: whose turn it is
// and what to do, why a request was refused, the last moves, the pile's state
// in words, the person's seat, the red threes' label and the gear's menu.
// Each part paints only inside its own area of DECOR (layout.js), which lies
// outside everything the reader reads.

import { DECOR, rectWidth, rectHeight } from '../layout.js';
import { GEAR_MENU, menuLabel } from '../gear-menu.js';
import { SEAT_NAMES, cardName, count, isRedCard } from '../card-names.js';
import { font } from './fonts.js';

const TEXT = 'rgb(232,240,226)';
const DIM_TEXT = 'rgb(168,190,172)';
const TURN = 'rgb(255,214,92)';
const REFUSED = 'rgb(255,160,140)';
const NOTICE = 'rgb(172,214,255)';
const RED_SUIT = 'rgb(255,150,150)';
const SEAT_COLOURS = ['rgb(255,214,92)', 'rgb(250,190,160)', 'rgb(170,230,170)', 'rgb(250,190,160)'];

// Paints inside the area only, whatever the text's length.
function within(ctx, area, paint) {
  ctx.save();
  ctx.beginPath();
  ctx.rect(area.left, area.top, rectWidth(area), rectHeight(area));
  ctx.clip();
  paint();
  ctx.restore();
}

function panel(ctx, area, fill = 'rgba(0,24,12,0.55)') {
  ctx.fillStyle = fill;
  ctx.beginPath();
  ctx.roundRect(area.left, area.top, rectWidth(area), rectHeight(area), 5);
  ctx.fill();
}

// Lays out runs of { text, colour, bold } from (x, y), wrapping at `right`;
// returns the lines as lists of placed runs.
function flow(ctx, runs, x, right, size) {
  const lines = [[]];
  let at = x;
  for (const run of runs) {
    for (const word of run.text.split(/(?<= )/)) {
      ctx.font = font(size, { bold: run.bold });
      const width = ctx.measureText(word).width;
      if (at + width > right && at > x) {
        lines.push([]);
        at = x;
      }
      lines.at(-1).push({ ...run, text: word, x: at });
      at += width;
    }
  }
  return lines;
}

function drawLines(ctx, lines, y, step, size, alpha = 1) {
  ctx.globalAlpha = alpha;
  lines.forEach((line, i) => {
    for (const run of line) {
      ctx.font = font(size, { bold: run.bold });
      ctx.fillStyle = run.colour;
      ctx.fillText(run.text, run.x, y + i * step);
    }
  });
  ctx.globalAlpha = 1;
}

export function paintTurnBanner(ctx, view) {
  const area = DECOR.turnBanner;
  const mine = view.prompt.seat === 0;
  within(ctx, area, () => {
    panel(ctx, area, mine ? 'rgba(60,44,0,0.7)' : 'rgba(0,24,12,0.55)');
    const runs = [{ text: view.prompt.text, colour: mine ? TURN : TEXT, bold: mine }];
    drawLines(ctx, flow(ctx, runs, area.left + 8, area.right - 6, 12).slice(0, 1), area.top + 16, 14, 12);
  });
}

// A refused request's reason, or a notice about a request carried out.
export function paintMessage(ctx, view) {
  if (!view.message && !view.notice) return;
  const area = DECOR.message;
  const runs = view.message
    ? [{ text: 'Not allowed: ', colour: REFUSED, bold: true }, { text: view.message, colour: REFUSED }]
    : [{ text: view.notice, colour: NOTICE }];
  within(ctx, area, () => {
    drawLines(ctx, flow(ctx, runs, area.left + 8, area.right - 6, 12).slice(0, 2), area.top + 14, 16, 12);
  });
}

function logRuns(entry) {
  const runs = [];
  if (entry.seat !== null) runs.push({ text: `${SEAT_NAMES[entry.seat]} `, colour: SEAT_COLOURS[entry.seat], bold: true });
  for (const part of entry.parts) {
    if (part.card) runs.push({ text: `${cardName(part.card)} `, colour: isRedCard(part.card) ? RED_SUIT : TEXT, bold: true });
    else runs.push({ text: `${part.text} `, colour: entry.seat === null ? DIM_TEXT : TEXT });
  }
  return runs;
}

// The last moves, newest at the bottom; the moves since the person's own
// last move bright, the older ones faded.
export function paintMoveLog(ctx, view) {
  const area = DECOR.moveLog;
  const size = 10;
  const step = 13;
  within(ctx, area, () => {
    panel(ctx, area);
    ctx.font = font(11, { bold: true });
    ctx.fillStyle = TEXT;
    ctx.fillText('Last moves', area.left + 8, area.top + 15);
    const blocks = view.log.map((entry) => ({ entry, lines: flow(ctx, logRuns(entry), area.left + 8, area.right - 6, size) }));
    const room = Math.floor((rectHeight(area) - 26) / step);
    const shown = [];
    let used = 0;
    for (let i = blocks.length - 1; i >= 0 && used + blocks[i].lines.length <= room; i -= 1) {
      shown.unshift(blocks[i]);
      used += blocks[i].lines.length;
    }
    let y = area.top + 32;
    for (const block of shown) {
      drawLines(ctx, block.lines, y, step, size, block.entry.fresh ? 1 : 0.6);
      y += block.lines.length * step;
    }
  });
}

export function paintPileNote(ctx, view) {
  const area = DECOR.pileNote;
  within(ctx, area, () => {
    const runs = [{ text: `Pile: ${count(view.discard.size, 'card')} `, colour: TEXT, bold: true }];
    if (view.pileNote) runs.push({ text: view.pileNote, colour: TEXT });
    drawLines(ctx, flow(ctx, runs, area.left + 4, area.right - 4, 10).slice(0, 4), area.top + 11, 13, 10);
  });
}

// The person's seat, left of the hand, with an arrow while it is their turn.
export function paintYou(ctx, view) {
  const area = DECOR.you;
  const mine = view.prompt.seat === 0;
  within(ctx, area, () => {
    ctx.font = font(12, { bold: true });
    ctx.fillStyle = mine ? TURN : TEXT;
    ctx.fillText('You', area.left + 4, area.top + 20);
    ctx.font = font(10);
    ctx.fillText(count(view.placed.length, 'card'), area.left + 4, area.top + 34);
    if (mine) {
      ctx.font = font(18, { bold: true });
      ctx.fillText('\u25b6', area.left + 30, area.top + 62);
      ctx.font = font(10, { bold: true });
      ctx.fillText('your', area.left + 4, area.top + 80);
      ctx.fillText('turn', area.left + 4, area.top + 92);
    }
  });
}

export function paintRedThreesLabel(ctx, view) {
  if (!view.meldRows.some((row) => row.rank === '3')) return;
  const area = DECOR.redThrees;
  within(ctx, area, () => {
    ctx.font = font(10, { bold: true });
    ctx.fillStyle = TEXT;
    ctx.textAlign = 'right';
    ctx.fillText('Red 3s', area.right - 1, area.top + 14);
  });
}

export function paintGearMenu(ctx, view) {
  const area = DECOR.gearMenu;
  within(ctx, area, () => {
    panel(ctx, area, 'rgba(20,30,44,0.92)');
    for (const item of GEAR_MENU) {
      const b = item.box;
      if (view.hover === `menu:${item.name}`) {
        ctx.fillStyle = 'rgba(120,160,220,0.45)';
        ctx.fillRect(b.left, b.top, rectWidth(b), rectHeight(b));
      }
      ctx.font = font(11);
      ctx.fillStyle = TEXT;
      ctx.fillText(menuLabel(item.name, view.pace), b.left + 6, b.bottom - 5);
    }
  });
}
