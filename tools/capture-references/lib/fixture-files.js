// Loading what the capture wrote: reference bitmaps, glyph images and frames.

import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { decodePng } from './png.js';
import { cutGlyphs, matchGlyph } from './reader.js';

export function decodeBmp24(buffer) {
  const width = buffer.readInt32LE(18);
  const height = buffer.readInt32LE(22);
  if (buffer.readUInt16LE(28) !== 24 || height <= 0) throw new Error('not a bottom-up 24-bit bitmap');
  const rowSize = Math.ceil((width * 3) / 4) * 4;
  const offset = buffer.readUInt32LE(10);
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const s = offset + (height - 1 - y) * rowSize + x * 3;
      rgba.set([buffer[s + 2], buffer[s + 1], buffer[s], 255], (y * width + x) * 4);
    }
  }
  return { width, height, rgba };
}

export function loadReferences(resDir) {
  const refs = {};
  for (const file of readdirSync(resDir)) {
    const m = file.match(/^(\d+)\.bmp$/);
    if (m) refs[Number(m[1])] = decodeBmp24(readFileSync(path.join(resDir, file)));
  }
  return refs;
}

// The glyph images as templates, in file-name order per set; each image is
// black ink on white, cut as the reader cuts.
export function loadRecogniser(glyphDir) {
  const sets = {};
  for (const set of ['2010', '2011']) {
    sets[set] = readdirSync(path.join(glyphDir, set)).filter((f) => f.endsWith('.png')).sort().map((file) => {
      const image = decodePng(readFileSync(path.join(glyphDir, set, file)));
      const data = new Int32Array(image.width * image.height);
      for (let i = 0; i < data.length; i += 1) data[i] = image.rgba[i * 4] < 128 ? 0 : 0xffffff;
      const padded = { width: image.width + 2, height: image.height, data: new Int32Array((image.width + 2) * image.height).fill(0xffffff) };
      for (let y = 0; y < image.height; y += 1) padded.data.set(data.subarray(y * image.width, (y + 1) * image.width), y * padded.width + 1);
      const glyph = cutGlyphs(padded, 0)[0];
      return { char: file[0], runs: glyph.runs, rows: glyph.rows };
    });
  }
  return (glyph, set) => matchGlyph(glyph, sets[set], 75);
}

export function loadFrames(frameDir) {
  return readdirSync(frameDir).filter((f) => /^\d\d-.*\.json$/.test(f)).sort().map((file) => {
    const meta = JSON.parse(readFileSync(path.join(frameDir, file), 'utf8'));
    const image = decodePng(readFileSync(path.join(frameDir, file.replace(/\.json$/, '.png'))));
    return { name: file.replace(/\.json$/, ''), meta, image };
  });
}
