// Paints the card table from its view (table-view.js).

import { COLOURS, GEAR_CENTRE, MELD_CARD, STOCK_PALE_AREA, DISCARD_BIG_INDEX, PAGE } from '../layout.js';
import { drawCardFace, drawCardBack, drawDiscardFace, drawMeldCard } from './cards.js';
import { drawButton, BUTTON_STYLE } from './buttons.js';
import { drawGear } from './icons.js';
import { font, SERIF } from './fonts.js';
import { paintTurnBanner, paintMessage, paintMoveLog, paintPileNote, paintYou, paintRedThreesLabel, paintGearMenu } from './guide.js';
import { count } from '../card-names.js';

const LABEL = { meld: 'MELD', middle: 'LAY OFF', discard: 'DISCARD' };
const TEXT = 'rgb(232,240,226)';
const TURN = 'rgb(255,214,92)';

function text(ctx, s, x, y, { size = 11, bold = false, colour = TEXT, align = 'left', family } = {}) {
  ctx.save();
  ctx.fillStyle = colour;
  ctx.font = font(size, { bold, family });
  ctx.textAlign = align;
  ctx.fillText(s, x, y);
  ctx.restore();
}

// The side's first meld: what it needs while the side has not melded.
const firstMeld = (minimum) => (minimum > 0 ? `first meld ${minimum}+` : 'melded');

// A seat's name with its hand size; the seat whose turn it is in gold with an
// arrow before it.
function seatLabel(ctx, view, seat, name, x, y) {
  const turn = view.prompt.seat === seat;
  if (turn) text(ctx, '\u25b6', x - 13, y, { size: 11, colour: TURN });
  text(ctx, `${name}: ${count(view.handCounts[seat], 'card')}`, x, y, { size: 11, bold: turn, colour: turn ? TURN : TEXT });
}

function paintTopBand(ctx, view) {
  ctx.save();
  ctx.fillStyle = 'rgba(0,30,14,0.35)';
  ctx.beginPath();
  ctx.roundRect(8, 8, 200, 78, 6);
  ctx.fill();
  ctx.restore();
  text(ctx, 'Canasta', 18, 28, { size: 15, bold: true, family: SERIF });
  text(ctx, `Us ${view.scores[0]}   Them ${view.scores[1]}`, 18, 46, { size: 12, bold: true });
  text(ctx, `Hand ${view.handNumber}`, 18, 62, { size: 11 });
  text(ctx, `Us: ${firstMeld(view.minimums[0])}   Them: ${firstMeld(view.minimums[1])}`, 18, 78, { size: 10 });
  // The partner's hand, face down, and the opponents' hand sizes.
  const partner = view.handCounts[2];
  for (let i = 0; i < Math.min(partner, 15); i += 1) drawCardBack(ctx, 300 + i * 9, 12, 22, 32);
  seatLabel(ctx, view, 2, 'Partner', 300, 60);
  seatLabel(ctx, view, 1, 'West', 530, 24);
  seatLabel(ctx, view, 3, 'East', 530, 40);
  if (view.handScores) {
    const [us, them] = view.handScores.map((s) => s.total);
    text(ctx, `Last hand: us ${us >= 0 ? '+' : ''}${us}, them ${them >= 0 ? '+' : ''}${them}`, 530, 60, { size: 11, bold: true });
  }
}

function paintOpponentMelds(ctx, view) {
  text(ctx, 'Their melds', 650, 110, { size: 11, bold: true });
  view.opponentRows.forEach((row, i) => {
    const y = 120 + i * 17;
    row.cards.slice(0, 7).forEach((card, j) => drawMeldCard(ctx, card, 650 + j * 11, y, { gold: !!row.canasta }));
    if (row.canasta || row.count > 7) text(ctx, `\u00d7${row.count}`, 650 + Math.min(row.cards.length, 7) * 11 + 16, y + 11, { size: 10 });
  });
}

function paintSideMelds(ctx, view) {
  for (const row of view.meldRows) {
    for (const at of row.cardsAt) drawMeldCard(ctx, at.card, at.x, at.y, { gold: !!row.canasta });
    if (row.canasta) {
      if (row.canasta === 'natural') {
        const m = view.canastaMarker;
        const cx = m.left + m.size / 2;
        const cy = row.top + 2 + m.size / 2;
        ctx.save();
        ctx.fillStyle = COLOURS.magenta;
        ctx.beginPath();
        ctx.moveTo(cx, cy - m.size / 2);
        ctx.lineTo(cx + m.size / 2, cy);
        ctx.lineTo(cx, cy + m.size / 2);
        ctx.lineTo(cx - m.size / 2, cy);
        ctx.closePath();
        ctx.fill();
        ctx.restore();
      }
      text(ctx, `\u00d7${row.count}`, 160, row.top + 11, { size: 10, bold: true });
    }
    if (row.marker) {
      const tab = view.markerTab;
      ctx.save();
      ctx.fillStyle = COLOURS.orange;
      ctx.beginPath();
      ctx.roundRect(tab.left, row.top + 2, tab.width, tab.height, 2);
      ctx.fill();
      ctx.restore();
    }
  }
  text(ctx, 'Our melds', 68, 160, { size: 11, bold: true });
}

function paintStockAndPile(ctx, view) {
  if (view.drawPhaseMine) {
    const r = STOCK_PALE_AREA;
    ctx.save();
    ctx.fillStyle = COLOURS.stockPale;
    ctx.beginPath();
    ctx.roundRect(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, 8);
    ctx.fill();
    ctx.fillStyle = 'rgb(200,120,90)';
    ctx.font = font(20, { bold: true });
    ctx.textAlign = 'center';
    ctx.fillText('\u27a4', (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 7);
    ctx.restore();
  }
  const s = view.stock;
  if (s.count > 0) {
    for (let i = Math.min(2, s.count - 1); i >= 1; i -= 1) drawCardBack(ctx, s.x + i * 2, s.y + i * 2, s.width, s.height);
    drawCardBack(ctx, s.x, s.y, s.width, s.height);
  }
  text(ctx, `Stock ${s.count}`, s.x + s.width / 2, s.y + s.height + 18, { size: 10, align: 'center' });

  const d = view.discard;
  if (d.top) {
    for (let i = Math.min(2, d.size - 1); i >= 1; i -= 1) {
      ctx.save();
      ctx.fillStyle = 'rgb(236,236,230)';
      ctx.strokeStyle = 'rgb(88,88,92)';
      ctx.lineWidth = 1.5;
      ctx.beginPath();
      ctx.roundRect(d.x + i * 3 + 0.75, d.y + i * 2 + 0.75, d.width - 1.5, d.height - 1.5, 3);
      ctx.fill();
      ctx.stroke();
      ctx.restore();
    }
    drawDiscardFace(ctx, d.top, d.x, d.y, d.width, d.height, DISCARD_BIG_INDEX, { dim: !d.offered });
  } else {
    ctx.save();
    ctx.strokeStyle = 'rgba(230,240,230,0.5)';
    ctx.setLineDash([4, 3]);
    ctx.strokeRect(d.x + 0.5, d.y + 0.5, d.width - 1, d.height - 1);
    ctx.restore();
  }
}

function paintHand(ctx, view) {
  for (const p of view.placed) drawCardFace(ctx, p.card, p.x, p.y, p.width, p.height);
}

function paintButtons(ctx, view) {
  for (const name of ['meld', 'middle', 'discard']) {
    if (!view.offered[name]) continue;
    drawButton(ctx, view.buttons[name], LABEL[name], BUTTON_STYLE[name], { hover: view.hover === name });
  }
  drawGear(ctx, GEAR_CENTRE, { hover: view.hover === 'gear' });
}

export function paintTable(ctx, view, felt) {
  ctx.drawImage(felt, 0, 0);
  paintTopBand(ctx, view);
  paintOpponentMelds(ctx, view);
  paintSideMelds(ctx, view);
  paintRedThreesLabel(ctx, view);
  paintStockAndPile(ctx, view);
  paintPileNote(ctx, view);
  paintHand(ctx, view);
  paintYou(ctx, view);
  paintButtons(ctx, view);
  paintTurnBanner(ctx, view);
  paintMessage(ctx, view);
  paintMoveLog(ctx, view);
  if (view.menu) paintGearMenu(ctx, view);
}

export { MELD_CARD, PAGE };
