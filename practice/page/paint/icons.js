// The small icons by which each screen is known. Each is drawn centred on a
// whole pixel, 19 x 19 (the home icon 23 x 23).

const SLATE = 'rgb(48,58,74)';
const PURPLE = 'rgb(112,48,152)';

function square(ctx, c, size, colour, radius = 3) {
  const h = (size - 1) / 2;
  ctx.fillStyle = colour;
  ctx.beginPath();
  ctx.roundRect(c.x - h, c.y - h, size, size, radius);
  ctx.fill();
}

export function drawGear(ctx, c, { hover = false } = {}) {
  ctx.save();
  square(ctx, c, 19, hover ? 'rgb(70,214,232)' : 'rgb(0,178,202)');
  const cx = c.x + 0.5;
  const cy = c.y + 0.5;
  ctx.fillStyle = 'rgb(255,255,255)';
  ctx.beginPath();
  for (let i = 0; i < 16; i += 1) {
    const angle = (i / 16) * Math.PI * 2;
    const r = i % 2 === 0 ? 7.5 : 5.5;
    const a1 = angle - Math.PI / 16;
    const a2 = angle + Math.PI / 16;
    ctx.lineTo(cx + r * Math.cos(a1), cy + r * Math.sin(a1));
    ctx.lineTo(cx + r * Math.cos(a2), cy + r * Math.sin(a2));
  }
  ctx.closePath();
  ctx.fill();
  ctx.fillStyle = hover ? 'rgb(70,214,232)' : 'rgb(0,178,202)';
  ctx.beginPath();
  ctx.arc(cx, cy, 2.5, 0, Math.PI * 2);
  ctx.fill();
  ctx.restore();
}

export function drawCross(ctx, c) {
  ctx.save();
  square(ctx, c, 19, PURPLE, 4);
  ctx.strokeStyle = 'rgb(255,255,255)';
  ctx.lineWidth = 2.5;
  ctx.lineCap = 'round';
  ctx.beginPath();
  ctx.moveTo(c.x - 4, c.y - 4);
  ctx.lineTo(c.x + 5, c.y + 5);
  ctx.moveTo(c.x + 5, c.y - 4);
  ctx.lineTo(c.x - 4, c.y + 5);
  ctx.stroke();
  ctx.restore();
}

export function drawClock(ctx, c) {
  ctx.save();
  square(ctx, c, 19, PURPLE, 4);
  const cx = c.x + 0.5;
  const cy = c.y + 0.5;
  ctx.strokeStyle = 'rgb(255,255,255)';
  ctx.lineWidth = 1.6;
  ctx.beginPath();
  ctx.arc(cx, cy, 6.5, 0, Math.PI * 2);
  ctx.stroke();
  ctx.beginPath();
  ctx.moveTo(cx, cy - 4.5);
  ctx.lineTo(cx, cy);
  ctx.lineTo(cx + 3.5, cy + 2);
  ctx.stroke();
  ctx.restore();
}

export function drawSparkle(ctx, c) {
  ctx.save();
  square(ctx, c, 19, 'rgb(196,168,228)', 4);
  const cx = c.x + 0.5;
  const cy = c.y + 0.5;
  ctx.fillStyle = 'rgb(255,250,222)';
  ctx.beginPath();
  for (let i = 0; i < 8; i += 1) {
    const angle = (i / 8) * Math.PI * 2 - Math.PI / 2;
    const r = i % 2 === 0 ? 8 : 2.2;
    ctx.lineTo(cx + r * Math.cos(angle), cy + r * Math.sin(angle));
  }
  ctx.closePath();
  ctx.fill();
  ctx.restore();
}

// The top-left corner of the dialog's picture: a dark slate frame around a sky
// (lilac, or red in the evening version) above a white hill.
export function drawPictureCorner(ctx, c, { red = false } = {}) {
  ctx.save();
  const left = c.x - 9;
  const top = c.y - 9;
  ctx.fillStyle = SLATE;
  ctx.fillRect(left, top, 120, 80);
  ctx.beginPath();
  ctx.rect(left + 5, top + 5, 110, 70);
  ctx.clip();
  ctx.fillStyle = red ? 'rgb(214,64,60)' : 'rgb(190,160,222)';
  ctx.fillRect(left + 5, top + 5, 110, 70);
  ctx.fillStyle = 'rgb(255,255,255)';
  ctx.beginPath();
  ctx.moveTo(left, top + 80);
  ctx.lineTo(left, top + 15);
  ctx.quadraticCurveTo(left + 25, top + 4, left + 70, top + 40);
  ctx.quadraticCurveTo(left + 100, top + 60, left + 125, top + 50);
  ctx.lineTo(left + 125, top + 80);
  ctx.closePath();
  ctx.fill();
  ctx.fillStyle = red ? 'rgb(255,210,80)' : 'rgb(255,244,180)';
  ctx.beginPath();
  ctx.arc(left + 88, top + 22, 9, 0, Math.PI * 2);
  ctx.fill();
  ctx.restore();
}

export function drawHome(ctx, c) {
  ctx.save();
  square(ctx, c, 23, SLATE, 4);
  const cx = c.x + 0.5;
  const cy = c.y + 0.5;
  ctx.fillStyle = 'rgb(255,255,255)';
  ctx.beginPath();
  ctx.moveTo(cx, cy - 7.5);
  ctx.lineTo(cx + 8, cy);
  ctx.lineTo(cx + 5.5, cy);
  ctx.lineTo(cx + 5.5, cy + 7);
  ctx.lineTo(cx + 1.5, cy + 7);
  ctx.lineTo(cx + 1.5, cy + 2.5);
  ctx.lineTo(cx - 1.5, cy + 2.5);
  ctx.lineTo(cx - 1.5, cy + 7);
  ctx.lineTo(cx - 5.5, cy + 7);
  ctx.lineTo(cx - 5.5, cy);
  ctx.lineTo(cx - 8, cy);
  ctx.closePath();
  ctx.fill();
  ctx.restore();
}
