// Card faces and backs. Hand and discard indices are drawn in pure black with
// a thin outline of the same black, so that at any fractional position each
// stroke keeps a core of fully dark pixels; the suit symbols and pictures keep
// away from the index corner.

import { COLOURS, MELD_CARD } from '../layout.js';
import { font, SANS, SERIF } from './fonts.js';

const SUIT_SYMBOL = { S: '\u2660', H: '\u2665', D: '\u2666', C: '\u2663' };
const PIP_RED = 'rgb(196,30,45)';
const PIP_BLACK = 'rgb(20,20,24)';
const FRAME = 'rgb(88,88,92)';

export const isRedSuit = (card) => card.suit === 'H' || card.suit === 'D';
const pipColour = (card) => (isRedSuit(card) ? PIP_RED : PIP_BLACK);

function roundedRect(ctx, x, y, w, h, r) {
  ctx.beginPath();
  ctx.moveTo(x + r, y);
  ctx.arcTo(x + w, y, x + w, y + h, r);
  ctx.arcTo(x + w, y + h, x, y + h, r);
  ctx.arcTo(x, y + h, x, y, r);
  ctx.arcTo(x, y, x + w, y, r);
  ctx.closePath();
}

// Draws a rank as the reader's index: '10' squeezed so its digits touch and
// read as one glyph, the joker as a star.
export function drawRankText(ctx, rank, x, baseline, size, colour, { squeeze = 0.8, outline = 0.5 } = {}) {
  ctx.save();
  ctx.fillStyle = colour;
  ctx.strokeStyle = colour;
  ctx.lineWidth = outline;
  ctx.lineJoin = 'round';
  ctx.font = font(size, { bold: true, family: SANS });
  ctx.textBaseline = 'alphabetic';
  const paint = (text, px, py) => {
    ctx.fillText(text, px, py);
    if (outline > 0) ctx.strokeText(text, px, py);
  };
  if (rank === 'T') {
    ctx.translate(x, baseline);
    ctx.scale(squeeze, 1);
    const one = ctx.measureText('1').width;
    paint('1', -size * 0.12, 0);
    paint('0', one - size * 0.3, 0);
  } else if (rank === 'X') {
    ctx.font = font(size + 1, { bold: true, family: SANS });
    paint('\u2605', x - 1, baseline);
  } else {
    paint(rank, x, baseline);
  }
  ctx.restore();
}

function drawCourtPicture(ctx, card, x, y) {
  const robe = { J: 'rgb(40,90,170)', Q: 'rgb(150,40,120)', K: 'rgb(180,60,30)' }[card.rank];
  ctx.save();
  ctx.fillStyle = 'rgb(236,206,120)';
  ctx.fillRect(x + 15, y + 22, 25, 36);
  ctx.fillStyle = robe;
  ctx.beginPath();
  ctx.moveTo(x + 17, y + 57);
  ctx.lineTo(x + 27.5, y + 36);
  ctx.lineTo(x + 38, y + 57);
  ctx.closePath();
  ctx.fill();
  ctx.fillStyle = 'rgb(244,204,170)';
  ctx.beginPath();
  ctx.arc(x + 27.5, y + 33, 5, 0, Math.PI * 2);
  ctx.fill();
  ctx.fillStyle = 'rgb(200,160,20)';
  ctx.beginPath();
  ctx.moveTo(x + 22, y + 28);
  ctx.lineTo(x + 23.5, y + 23);
  ctx.lineTo(x + 27.5, y + 26);
  ctx.lineTo(x + 31.5, y + 23);
  ctx.lineTo(x + 33, y + 28);
  ctx.closePath();
  ctx.fill();
  ctx.fillStyle = pipColour(card);
  ctx.font = font(9, { family: SANS });
  ctx.fillText(SUIT_SYMBOL[card.suit], x + 31, y + 55);
  ctx.strokeStyle = 'rgb(120,90,40)';
  ctx.lineWidth = 1;
  ctx.strokeRect(x + 15.5, y + 22.5, 24, 35);
  ctx.restore();
}

function drawJokerPicture(ctx, x, y) {
  ctx.save();
  const colours = ['rgb(210,40,60)', 'rgb(40,120,200)', 'rgb(240,180,30)'];
  colours.forEach((c, i) => {
    ctx.fillStyle = c;
    ctx.beginPath();
    ctx.moveTo(x + 16 + i * 8, y + 44);
    ctx.lineTo(x + 14 + i * 10, y + 26);
    ctx.lineTo(x + 24 + i * 6, y + 44);
    ctx.closePath();
    ctx.fill();
  });
  ctx.fillStyle = 'rgb(244,204,170)';
  ctx.beginPath();
  ctx.arc(x + 28, y + 50, 6, 0, Math.PI * 2);
  ctx.fill();
  ctx.restore();
}

// A greyed face: far enough from white that the reader finds no card there.
const DIM_FACE = 'rgb(172,174,170)';

// A hand-sized face with its frame at (x, y); the frame is 1.5 pixels wide.
export function drawCardFace(ctx, card, x, y, w, h, { dim = false } = {}) {
  ctx.save();
  roundedRect(ctx, x + 0.75, y + 0.75, w - 1.5, h - 1.5, 3);
  ctx.fillStyle = dim ? DIM_FACE : 'rgb(255,255,255)';
  ctx.fill();
  ctx.lineWidth = 1.5;
  ctx.strokeStyle = FRAME;
  ctx.stroke();
  drawRankText(ctx, card.rank, x + 4.5, y + 15, 13, 'rgb(0,0,0)');
  if (card.suit) {
    ctx.fillStyle = pipColour(card);
    ctx.font = font(11, { family: SANS });
    ctx.fillText(SUIT_SYMBOL[card.suit], x + 4, y + 31);
  }
  if (card.rank === 'X') drawJokerPicture(ctx, x, y);
  else if ('JQK'.includes(card.rank)) drawCourtPicture(ctx, card, x, y);
  else {
    ctx.fillStyle = pipColour(card);
    ctx.font = font(26, { family: SANS });
    ctx.fillText(SUIT_SYMBOL[card.suit], x + w - 28, y + h - 12);
  }
  ctx.restore();
}

// The top of the discard pile: a bigger face whose black corner index is read
// like a hand card and whose big index is read in one of two inks. Dimmed
// while the person may not take the pile: the big index keeps its white box
// (too small to pass for a card) so the rank still reads.
export function drawDiscardFace(ctx, card, x, y, w, h, bigIndex, { dim = false } = {}) {
  drawCardFace(ctx, card, x, y, w, h, { dim });
  const ink = isRedSuit(card) ? COLOURS.inkMauve : COLOURS.inkBlue;
  ctx.save();
  ctx.beginPath();
  ctx.rect(bigIndex.left, bigIndex.top - 1, bigIndex.right - bigIndex.left + 1, bigIndex.bottom - bigIndex.top + 3);
  ctx.clip();
  ctx.fillStyle = 'rgb(255,255,255)';
  ctx.fillRect(bigIndex.left, bigIndex.top - 1, 16, 16);
  drawRankText(ctx, card.rank, bigIndex.left + 1, bigIndex.bottom, 16, ink, { squeeze: 0.72, outline: 0 });
  ctx.restore();
}

// Card back: teal frame, cream field with a pink lattice and a grey-blue
// medallion in the middle.
export function drawCardBack(ctx, x, y, w, h) {
  ctx.save();
  roundedRect(ctx, x + 0.5, y + 0.5, w - 1, h - 1, 3);
  ctx.fillStyle = 'rgb(38,140,140)';
  ctx.fill();
  ctx.strokeStyle = 'rgb(30,60,60)';
  ctx.lineWidth = 1;
  ctx.stroke();
  ctx.fillStyle = 'rgb(246,236,208)';
  ctx.fillRect(x + 4, y + 4, w - 8, h - 8);
  ctx.beginPath();
  ctx.rect(x + 4, y + 4, w - 8, h - 8);
  ctx.clip();
  ctx.strokeStyle = 'rgb(226,110,150)';
  ctx.lineWidth = 1.4;
  for (let d = -h; d < w + h; d += 7) {
    ctx.beginPath();
    ctx.moveTo(x + d, y);
    ctx.lineTo(x + d + h, y + h);
    ctx.moveTo(x + d + h, y);
    ctx.lineTo(x + d, y + h);
    ctx.stroke();
  }
  ctx.fillStyle = 'rgb(112,132,160)';
  ctx.beginPath();
  ctx.ellipse(x + w / 2, y + h / 2, 11, 15, 0, 0, Math.PI * 2);
  ctx.fill();
  ctx.strokeStyle = 'rgb(236,240,246)';
  ctx.lineWidth = 1.5;
  ctx.beginPath();
  ctx.ellipse(x + w / 2, y + h / 2, 7, 10, 0, 0, Math.PI * 2);
  ctx.stroke();
  ctx.restore();
}

// A mini card of a meld row at integer (x, y): light index area at the left
// with the rank in near-black or dark-red ink, a cream field with the suit.
export function drawMeldCard(ctx, card, x, y, { gold = false } = {}) {
  const { width: w, height: h, indexWidth, indexHeight } = MELD_CARD;
  const ink = isRedSuit(card) ? COLOURS.meldRed : COLOURS.meldBlack;
  ctx.save();
  ctx.fillStyle = gold ? 'rgb(150,110,20)' : 'rgb(110,100,86)';
  ctx.fillRect(x, y, w, h);
  ctx.fillStyle = 'rgb(206,192,160)';
  ctx.fillRect(x + 1, y + 1, w - 2, h - 2);
  ctx.fillStyle = COLOURS.lightIndex;
  ctx.fillRect(x + 1, y + 1, indexWidth, indexHeight);
  drawRankText(ctx, card.rank, x + 2, y + 11, 10, ink, { squeeze: 0.62, outline: 0.3 });
  if (card.suit) {
    ctx.fillStyle = ink;
    ctx.font = font(9, { family: SANS });
    ctx.fillText(SUIT_SYMBOL[card.suit], x + 12, y + 11);
  }
  ctx.restore();
}

export { SUIT_SYMBOL, SERIF };
