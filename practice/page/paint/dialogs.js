// The screens that interrupt the table (dialogs 1, 2 and 4, the hand's
// result among them) and the end of the game (3). Each dims what lies
// beneath so that the table's gear no longer matches, draws its identifying
// icon and its buttons at the offsets the reader measures from that icon.

import { DIALOG_ICON, DIALOG_SLOT } from '../layout.js';
import { drawButton, BUTTON_STYLE } from './buttons.js';
import { drawCross, drawClock, drawSparkle, drawPictureCorner } from './icons.js';
import { font, SERIF } from './fonts.js';

const inset = (r, dx, dy) => ({ left: r.left + dx, top: r.top + dy, right: r.right - dx, bottom: r.bottom - dy });

// The button of each dialog inside its slot (inclusive page pixels).
export const DIALOG_BUTTON = {
  1: inset(DIALOG_SLOT[1](DIALOG_ICON[1]), 2, 2),
  2: inset(DIALOG_SLOT[2](DIALOG_ICON[2]), 1, 1),
  4: inset(DIALOG_SLOT[4](DIALOG_ICON[4]), 1, 2),
  3: inset(DIALOG_SLOT[3](DIALOG_ICON[3]), 1, 1),
};

function dim(ctx, width, height) {
  ctx.save();
  ctx.fillStyle = 'rgba(8,10,24,0.62)';
  ctx.fillRect(0, 0, width, height);
  ctx.restore();
}

function panel(ctx, left, top, right, bottom, fill) {
  ctx.save();
  ctx.fillStyle = 'rgba(0,0,0,0.35)';
  ctx.beginPath();
  ctx.roundRect(left + 4, top + 5, right - left, bottom - top, 10);
  ctx.fill();
  ctx.fillStyle = fill;
  ctx.beginPath();
  ctx.roundRect(left, top, right - left, bottom - top, 10);
  ctx.fill();
  ctx.restore();
}

function lines(ctx, list, x, y, { size = 12, colour = 'rgb(40,30,60)', step = 17, bold = false, family, align = 'left' } = {}) {
  ctx.save();
  ctx.fillStyle = colour;
  ctx.font = font(size, { bold, family });
  ctx.textAlign = align;
  list.forEach((line, i) => ctx.fillText(line, x, y + i * step));
  ctx.restore();
}

const signed = (n) => (n > 0 ? `+${n}` : n < 0 ? `\u2212${-n}` : '0');
const plain = (n) => (n < 0 ? `\u2212${-n}` : String(n));
const NOTE = 'rgb(110,100,130)';

// The hand's breakdown as a table: a label column, then for each side its
// points right-aligned at `columns[side]` and, with `notes`, what made them.
function breakdown(ctx, result, x, y, columns, { notes = true, step = 16, size = 11 } = {}) {
  ['Us', 'Them'].forEach((side, i) => lines(ctx, [side], columns[i], y, { size, bold: true, align: 'right' }));
  let at = y + step + 2;
  for (const row of result.rows) {
    lines(ctx, [row.label], x, at, { size });
    row.values.forEach((value, side) => {
      lines(ctx, [signed(value)], columns[side], at, { size, align: 'right' });
      if (notes && row.notes[side]) lines(ctx, [row.notes[side]], columns[side] + 6, at, { size: size - 1, colour: NOTE });
    });
    at += step;
  }
  ctx.save();
  ctx.fillStyle = 'rgb(150,140,170)';
  ctx.fillRect(x, at - step + 5, columns[1] + (notes ? 110 : 0) - x, 1);
  ctx.restore();
  at += 3;
  lines(ctx, ['This hand'], x, at, { size, bold: true });
  result.totals.forEach((total, side) => lines(ctx, [signed(total)], columns[side], at, { size, bold: true, align: 'right' }));
  at += step;
  lines(ctx, ['Game score'], x, at, { size, bold: true });
  result.scores.forEach((score, side) => lines(ctx, [plain(score)], columns[side], at, { size, bold: true, align: 'right' }));
  return at;
}

// The hand's result over the table until the person closes it: who went
// out, the breakdown, the scores and the next hand's first meld. Dialog 4's
// picture corner sits on the gear and its CLOSE button in its slot, so the
// assistant closes it as it closes dialog 4.
function paintResult(ctx, dialog, result, hot) {
  const c = DIALOG_ICON[4];
  panel(ctx, c.x - 25, 246, c.x + 443, c.y + 84, 'rgb(250,250,246)');
  lines(ctx, [`Hand ${result.hand} is over`], c.x - 9, 274, { size: 16, bold: true, family: SERIF });
  lines(ctx, [result.ending], c.x - 9, 296, { size: 12, bold: true });
  const end = breakdown(ctx, result, c.x - 9, 322, [c.x + 175, c.x + 325]);
  const [us, them] = result.nextMinimums;
  lines(ctx, [`Next hand, the first meld needs ${us} points for us, ${them} for them.`], c.x - 9, end + 24, { size: 11 });
  drawPictureCorner(ctx, c, { red: dialog.red });
  lines(ctx, ['Close this to deal', `hand ${result.hand + 1}.`], c.x + 206, c.y - 5, { size: 11, step: 14 });
  drawButton(ctx, DIALOG_BUTTON[4], 'CLOSE', BUTTON_STYLE.teal, { hover: hot });
}

export function paintDialog(ctx, dialog, { width, height, hover }, { result = null } = {}) {
  dim(ctx, width, height);
  const hot = hover === 'dialog';
  if (dialog.kind === 1) {
    panel(ctx, 250, 90, 662, 300, 'rgb(244,240,250)');
    lines(ctx, ['Your message box is full'], 272, 122, { size: 16, bold: true, family: SERIF });
    lines(ctx, ['The table keeps your seat while you read.', 'Empty the box to go back to the game.'], 272, 160);
    drawCross(ctx, DIALOG_ICON[1]);
    drawButton(ctx, DIALOG_BUTTON[1], 'EMPTY', BUTTON_STYLE.empty, { hover: hot });
  } else if (dialog.kind === 2) {
    // The clock covers the table's gear; the panel grows left and down from it.
    const c = DIALOG_ICON[2];
    panel(ctx, c.x - 135, c.y - 60, c.x + 39, c.y + 66, 'rgb(244,240,250)');
    lines(ctx, ['Still there?'], c.x - 121, c.y - 30, { size: 16, bold: true, family: SERIF });
    // Short lines: the clock's box at their right stays untouched.
    lines(ctx, ['You have been', 'idle. Play Again', 'keeps your seat.'], c.x - 121, c.y - 10, { size: 11, step: 13 });
    drawClock(ctx, c);
    drawButton(ctx, DIALOG_BUTTON[2], 'Play Again', BUTTON_STYLE.playAgain, { hover: hot, weight: false });
  } else if (dialog.kind === 4 && result) {
    paintResult(ctx, dialog, result, hot);
  } else if (dialog.kind === 4) {
    // The picture's corner covers the table's gear; the button sits right of
    // the picture, the text above it and beside the button.
    const c = DIALOG_ICON[4];
    panel(ctx, c.x - 25, c.y - 58, c.x + 223, c.y + 84, 'rgb(250,250,246)');
    lines(ctx, ['Tonight: club tournament'], c.x - 9, c.y - 32, { size: 12, bold: true });
    drawPictureCorner(ctx, c, { red: dialog.red });
    lines(ctx, ['Sign up in', 'the lobby.'], c.x + 121, c.y + 30, { size: 10, step: 13 });
    drawButton(ctx, DIALOG_BUTTON[4], 'CLOSE', BUTTON_STYLE.teal, { hover: hot });
  }
}

// A rosette: orange medal with a dark star over white ribbon tails.
function drawRosette(ctx, cx, top) {
  ctx.save();
  ctx.fillStyle = 'rgb(255,255,255)';
  ctx.beginPath();
  ctx.moveTo(cx - 12, top + 22);
  ctx.lineTo(cx - 16, top + 44);
  ctx.lineTo(cx - 8, top + 39);
  ctx.lineTo(cx - 2, top + 44);
  ctx.lineTo(cx, top + 22);
  ctx.moveTo(cx + 12, top + 22);
  ctx.lineTo(cx + 16, top + 44);
  ctx.lineTo(cx + 8, top + 39);
  ctx.lineTo(cx + 2, top + 44);
  ctx.lineTo(cx, top + 22);
  ctx.fill();
  ctx.fillStyle = 'rgb(240,132,24)';
  ctx.beginPath();
  ctx.arc(cx, top + 15, 14, 0, Math.PI * 2);
  ctx.fill();
  ctx.fillStyle = 'rgb(70,40,20)';
  ctx.beginPath();
  for (let i = 0; i < 10; i += 1) {
    const a = (i / 10) * Math.PI * 2 - Math.PI / 2;
    const r = i % 2 === 0 ? 8 : 3.5;
    ctx.lineTo(cx + r * Math.cos(a), top + 15 + r * Math.sin(a));
  }
  ctx.closePath();
  ctx.fill();
  ctx.restore();
}

export const WIN_MARKER = { cx: DIALOG_ICON[3].x + 18, top: DIALOG_ICON[3].y + 150 };

// end: { won, scores, hands, result (the last hand's, hand-result.js) }.
export function paintEnd(ctx, end, { width, height, hover }) {
  dim(ctx, width, height);
  panel(ctx, 150, 120, 660, 400, 'rgb(236,226,248)');
  drawSparkle(ctx, DIALOG_ICON[3]);
  lines(ctx, ['Game over'], 222, 157, { size: 18, bold: true, family: SERIF });
  lines(ctx, [end.won ? 'Your side wins!' : 'The other side wins.'], 222, 185, { size: 13, bold: true });
  lines(ctx, [`Us: ${end.scores[0]}`, `Them: ${end.scores[1]}`, `Hands played: ${end.hands}`], 222, 212, { size: 12 });
  if (end.result) {
    lines(ctx, [`Last hand (hand ${end.result.hand})`], 410, 148, { size: 12, bold: true });
    lines(ctx, [end.result.ending], 410, 164, { size: 10 });
    breakdown(ctx, end.result, 410, 184, [576, 640], { notes: false, step: 13, size: 10 });
  }
  if (end.won) drawRosette(ctx, WIN_MARKER.cx, WIN_MARKER.top);
  drawButton(ctx, DIALOG_BUTTON[3], 'CONTINUE', BUTTON_STYLE.teal, { hover: hover === 'dialog' });
}
