// Labelled buttons drawn on the canvas. A button is its frame rectangle
// (inclusive page pixels), colours and label; hover lightens the face.

import { font } from './fonts.js';

export const BUTTON_STYLE = {
  meld: { face: 'rgb(255,255,255)', hover: 'rgb(255,240,214)', edge: 'rgb(120,62,22)', ink: 'rgb(120,62,22)', size: 11 },
  middle: { face: 'rgb(255,255,255)', hover: 'rgb(226,234,255)', edge: 'rgb(22,40,118)', ink: 'rgb(22,40,118)', size: 10 },
  discard: { face: 'rgb(62,30,40)', hover: 'rgb(96,42,58)', edge: 'rgb(30,14,20)', ink: 'rgb(248,232,212)', size: 9 },
  empty: { face: 'rgb(40,34,60)', hover: 'rgb(70,60,100)', edge: 'rgb(20,16,30)', ink: 'rgb(236,232,250)', size: 12 },
  playAgain: { face: 'rgb(36,92,196)', hover: 'rgb(70,124,226)', edge: 'rgb(20,50,120)', ink: 'rgb(255,255,255)', size: 11 },
  teal: { face: 'rgb(255,255,255)', hover: 'rgb(222,246,244)', edge: 'rgb(0,124,124)', ink: 'rgb(0,124,124)', size: 11 },
  bigBlue: { face: 'rgb(36,92,196)', hover: 'rgb(70,124,226)', edge: 'rgb(20,50,120)', ink: 'rgb(255,255,255)', size: 16 },
};

export function drawButton(ctx, r, label, style, { hover = false, weight = true } = {}) {
  const w = r.right - r.left + 1;
  const h = r.bottom - r.top + 1;
  ctx.save();
  ctx.fillStyle = style.edge;
  ctx.beginPath();
  ctx.roundRect(r.left, r.top, w, h, 4);
  ctx.fill();
  ctx.fillStyle = hover ? style.hover : style.face;
  ctx.beginPath();
  ctx.roundRect(r.left + 1.5, r.top + 1.5, w - 3, h - 3, 3);
  ctx.fill();
  ctx.fillStyle = style.ink;
  ctx.font = font(style.size, { bold: weight });
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(label, Math.round(r.left + w / 2), Math.round(r.top + h / 2) + 0.5);
  ctx.restore();
}
