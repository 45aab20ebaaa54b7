// The screen reader's pixel rules, in JavaScript, applied to captures of the
// practice table: colour counts and keys, blobs, template search and glyph
// cutting, each as the assistant's reader defines them. The capture tool uses
// them to cut references and glyphs and to check every frame it writes
// against the page's own account of what it drew.
// Images are { width, height, rgba }; colours are 0x00BBGGRR numbers.

const channels = (colour) => [colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff];

export function pixelMatches(image, x, y, colour, tolerance) {
  const [r, g, b] = channels(colour);
  const i = (y * image.width + x) * 4;
  const p = image.rgba;
  return Math.abs(p[i] - r) <= tolerance && Math.abs(p[i + 1] - g) <= tolerance && Math.abs(p[i + 2] - b) <= tolerance;
}

// Inclusive rectangle copy; pixels outside the image come out black.
export function copyRegion(image, r) {
  const width = r.right - r.left + 1;
  const height = r.bottom - r.top + 1;
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const sx = r.left + x;
      const sy = r.top + y;
      const o = (y * width + x) * 4;
      rgba[o + 3] = 255;
      if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
      const s = (sy * image.width + sx) * 4;
      rgba[o] = image.rgba[s];
      rgba[o + 1] = image.rgba[s + 1];
      rgba[o + 2] = image.rgba[s + 2];
    }
  }
  return { width, height, rgba };
}

export function countColour(image, r, colour, tolerance) {
  let n = 0;
  for (let y = r.top; y <= r.bottom; y += 1) {
    for (let x = r.left; x <= r.right; x += 1) {
      if (x >= 0 && y >= 0 && x < image.width && y < image.height && pixelMatches(image, x, y, colour, tolerance)) n += 1;
    }
  }
  return n;
}

// A mask as a plain array of colour numbers (0x00BBGGRR), one per pixel.
export function keyColour(image, key, other, tolerance) {
  const data = new Int32Array(image.width * image.height);
  for (let y = 0; y < image.height; y += 1) {
    for (let x = 0; x < image.width; x += 1) data[y * image.width + x] = pixelMatches(image, x, y, key, tolerance) ? key : other;
  }
  return { width: image.width, height: image.height, data };
}

export function drawOutline(mask, r, colour) {
  const put = (x, y) => {
    if (x >= 0 && y >= 0 && x < mask.width && y < mask.height) mask.data[y * mask.width + x] = colour;
  };
  for (let x = r.left; x <= r.right; x += 1) { put(x, r.top); put(x, r.bottom); }
  for (let y = r.top; y <= r.bottom; y += 1) { put(r.left, y); put(r.right, y); }
}

export function copyMask(mask, r) {
  const width = r.right - r.left + 1;
  const height = r.bottom - r.top + 1;
  const data = new Int32Array(width * height);
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      const sx = r.left + x;
      const sy = r.top + y;
      data[y * width + x] = sx >= 0 && sy >= 0 && sx < mask.width && sy < mask.height ? mask.data[sy * mask.width + sx] : 0;
    }
  }
  return { width, height, data };
}

const inside = (r, x, y) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;

// Blobs of exactly `colour`, 4-connected, visited depth first in the order
// right, left, down, up, with the reader's size limits and nesting limit.
export function findBlobs(mask, colour, minW, minH, maxW, maxH, limit) {
  const { width, height, data } = mask;
  const list = [];
  let flag = false;
  for (let y = 0; y < height; y += 1) {
    for (let x = 0; x < width; x += 1) {
      if (data[y * width + x] !== colour) {
        flag = true;
        continue;
      }
      if (!flag) continue;
      flag = false;
      if (list.some((r) => inside(r, x, y))) continue;
      const box = fill(mask, x, y, colour, maxW, maxH);
      const w = box.right - box.left;
      const h = box.bottom - box.top;
      if ((w === 0 && h === 0) || w < minW || w > maxW || h < minH || h > maxH) continue;
      list.push(box);
      if (limit !== 0 && list.length > limit) return list;
    }
  }
  return list;
}

function fill(mask, x0, y0, colour, maxW, maxH) {
  const { width, height, data } = mask;
  const box = { left: x0, top: y0, right: x0, bottom: y0 };
  const recorded = [];
  const stack = [{ x: x0, y: y0, level: 1, next: -1 }];
  const steps = [[1, 0], [-1, 0], [0, 1], [0, -1]];
  while (stack.length) {
    const frame = stack[stack.length - 1];
    if (frame.next === -1) {
      frame.next = 0;
      const { x, y } = frame;
      if (x < 0 || y < 0 || x >= width || y >= height) {
        box.left = -maxW; box.top = -maxH; box.right = maxW; box.bottom = maxH;
        stack.pop();
        continue;
      }
      if (data[y * width + x] !== colour) { stack.pop(); continue; }
      box.left = Math.min(box.left, x); box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y); box.bottom = Math.max(box.bottom, y);
      if (box.right - box.left > maxW || box.bottom - box.top > maxH || frame.level > 7000) { stack.pop(); continue; }
      recorded.push(y * width + x);
      data[y * width + x] = colour + 0x010101;
    }
    if (frame.next >= 4) { stack.pop(); continue; }
    const [dx, dy] = steps[frame.next];
    frame.next += 1;
    stack.push({ x: frame.x + dx, y: frame.y + dy, level: frame.level + 1, next: -1 });
  }
  for (const i of recorded) data[i] = colour;
  return box;
}

// First position (rows from the top, then left to right) where the reference
// image matches the region of `image` within the miss budget.
export function findTemplate(image, r, reference, percent, tolerance) {
  const region = copyRegion(image, r);
  const { width: w, height: h } = reference;
  if (w > region.width || h > region.height) return null;
  const budget = Math.trunc(Math.fround(Math.fround(percent / 100) * (w * h)));
  for (let y = 0; y <= region.height - h; y += 1) {
    for (let x = 0; x <= region.width - w; x += 1) {
      let misses = 0;
      for (let ty = 0; ty < h && misses <= budget; ty += 1) {
        for (let tx = 0; tx < w; tx += 1) {
          const a = (ty * w + tx) * 4;
          const b = ((y + ty) * region.width + x + tx) * 4;
          if (Math.abs(reference.rgba[a] - region.rgba[b]) > tolerance
            || Math.abs(reference.rgba[a + 1] - region.rgba[b + 1]) > tolerance
            || Math.abs(reference.rgba[a + 2] - region.rgba[b + 2]) > tolerance) {
            misses += 1;
            if (misses > budget) break;
          }
        }
      }
      if (misses <= budget) return { x: r.left + x + Math.floor(w / 2), y: r.top + y + Math.floor(h / 2) };
    }
  }
  return null;
}

// ---- text ---------------------------------------------------------------------

// Cuts a keyed mask into glyphs at empty columns. Each glyph is the run-length
// form the glyph tables use: per row, alternating background/ink runs starting
// with background, closed by 0; plus its bitmap for inspection.
export function cutGlyphs(mask, ink) {
  const { width } = mask;
  const isInk = (x, y) => mask.data[y * width + x] === ink;
  const columnHasInk = (x) => {
    for (let y = 0; y < mask.height; y += 1) if (isInk(x, y)) return true;
    return false;
  };
  const glyphs = [];
  let start = 0;
  for (;;) {
    let c = start;
    while (c < width && columnHasInk(c)) c += 1;
    while (c < width && !columnHasInk(c)) c += 1;
    if (c >= width) break;
    const left = c - 1;
    c = left + 1;
    while (c < width && columnHasInk(c)) c += 1;
    if (c >= width) break;
    const right = c;
    let top = -1;
    let bottom = -1;
    for (let y = 0; y < mask.height && top < 0; y += 1) for (let x = left; x <= right; x += 1) if (isInk(x, y)) { top = y; break; }
    for (let y = mask.height - 1; y >= 0 && bottom < 0; y -= 1) for (let x = left; x <= right; x += 1) if (isInk(x, y)) { bottom = y; break; }
    const rows = [];
    for (let y = top; y <= bottom; y += 1) {
      const row = [];
      for (let x = left; x <= right; x += 1) row.push(isInk(x, y) ? 1 : 0);
      rows.push(row);
    }
    glyphs.push({ left, right, top, bottom, rows, runs: runLengths(rows) });
    start = right;
  }
  return glyphs;
}

export function runLengths(rows) {
  const out = [];
  for (const row of rows) {
    let current = 0;
    let run = 0;
    for (const bit of row) {
      if (bit === current) run += 1;
      else {
        out.push(run);
        current = bit;
        run = 1;
      }
    }
    out.push(run, 0);
  }
  return out;
}

function bitsFromRuns(runs) {
  const rows = [];
  let row = [];
  let ink = 0;
  for (const n of runs) {
    if (n === 0) {
      rows.push(row);
      row = [];
      ink = 0;
      continue;
    }
    for (let i = 0; i < n; i += 1) row.push(ink);
    ink ^= 1;
  }
  return rows;
}

export function glyphScore(rowsA, rowsB) {
  let overlap = 0;
  let inkA = 0;
  let inkB = 0;
  for (const row of rowsA) for (const bit of row) inkA += bit;
  for (const row of rowsB) for (const bit of row) inkB += bit;
  for (let y = 0; y < Math.min(rowsA.length, rowsB.length); y += 1) {
    for (let x = 0; x < Math.min(rowsA[y].length, rowsB[y].length); x += 1) overlap += rowsA[y][x] & rowsB[y][x];
  }
  const most = Math.max(inkA, inkB);
  if (most === 0) return 0;
  return Math.trunc(Math.fround(Math.fround(overlap / most) * 100));
}

// templates: [{ char, runs }] in table order.
export function matchGlyph(glyph, templates, threshold) {
  let best = null;
  let bestScore = 0;
  for (const t of templates) {
    t.rows ??= bitsFromRuns(t.runs);
    const score = glyphScore(glyph.rows, t.rows);
    if (score > bestScore) {
      best = t.char;
      bestScore = score;
    }
  }
  return best !== null && bestScore >= threshold ? best : '.';
}

export function readGlyphs(image, key, other, tolerance) {
  return cutGlyphs(keyColour(image, key, other, tolerance), key);
}

export function parseNumber(text) {
  let value = 0;
  for (const ch of text) if (ch >= '0' && ch <= '9') value = value * 10 + Number(ch);
  return text.startsWith('-') ? -value : value;
}
