// A woven green felt: a seeded pattern of fibres over a noisy base, drawn once
// per page into its own canvas. Its darkest and lightest pixels stay far from
// every colour the reader keys on.

import { Random } from '../../game/random.js';

export function paintFelt(ctx, width, height, seed = 7) {
  const random = new Random(seed);
  const image = ctx.createImageData(width, height);
  const data = image.data;
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const weave = ((x + y) % 4 === 0 ? 5 : 0) + ((x - y + 4000) % 6 === 0 ? -4 : 0);
      const noise = random.nextInt(15) - 7;
      const shade = weave + noise;
      const i = (y * width + x) * 4;
      data[i] = 36 + shade;
      data[i + 1] = 104 + shade + Math.round(8 * Math.sin(x / 97 + y / 131));
      data[i + 2] = 62 + shade;
      data[i + 3] = 255;
    }
  }
  ctx.putImageData(image, 0, 0);
  // Longer fibres, lighter and darker.
  for (let n = 0; n < 900; n += 1) {
    const x = random.nextInt(width);
    const y = random.nextInt(height);
    const len = 3 + random.nextInt(6);
    const light = random.nextInt(2) === 0;
    ctx.strokeStyle = light ? 'rgba(120,180,130,0.25)' : 'rgba(10,50,25,0.25)';
    ctx.lineWidth = 0.7;
    ctx.beginPath();
    ctx.moveTo(x, y);
    ctx.lineTo(x + len * (random.nextInt(3) - 1), y + len * (random.nextInt(2) ? 1 : -1));
    ctx.stroke();
  }
}
