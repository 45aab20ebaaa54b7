// Collects the glyphs the reader cuts from captured frames, labelled with the
// rank the page says it drew there, and writes one image per distinct glyph
// for tovel-glyphs: set 2010 from the card corners (hand and top discard),
// set 2011 from the big coloured index of the top discard.

import { writeFileSync, mkdirSync } from 'node:fs';
import path from 'node:path';
import { encodePng } from './png.js';
import { matchGlyph } from './reader.js';

const THRESHOLD = 75;

export class GlyphHarvest {
  constructor() {
    this.sets = { 2010: new Map(), 2011: new Map() };
    this.unlabelled = 0;
  }

  put(set, char, glyph) {
    const key = `${char}:${glyph.runs.join(',')}`;
    const entry = this.sets[set].get(key);
    if (entry) entry.count += 1;
    else this.sets[set].set(key, { char, rows: glyph.rows, runs: glyph.runs, count: 1 });
  }

  // reading: readTable's result (window coordinates); truth: the page's
  // state (page coordinates); origin: page (0, 0) in the window.
  add(reading, truth, origin) {
    const rankAt = (x, y) => truth.hand.find((h) => Math.abs(h.x + origin.x - x) <= 1 && h.y + origin.y === y)?.rank;
    for (const card of reading.hand) {
      const rank = rankAt(card.x, card.y);
      if (!rank || card.glyphs.length === 0) {
        this.unlabelled += 1;
        continue;
      }
      this.put(2010, rank, card.glyphs[0]);
    }
    const top = truth.topDiscard;
    if (!top) return;
    for (const card of reading.discardCards) if (card.glyphs.length) this.put(2010, top, card.glyphs[0]);
    if (top !== 'X' && reading.discardRank.glyphs.length) this.put(2011, top, reading.discardRank.glyphs[0]);
  }

  // Templates of a set in the order tovel-glyphs takes them (file-name order).
  templates(set) {
    return this.files(set).map(({ entry }) => entry);
  }

  files(set) {
    const byChar = new Map();
    for (const entry of this.sets[set].values()) {
      if (!byChar.has(entry.char)) byChar.set(entry.char, []);
      byChar.get(entry.char).push(entry);
    }
    const out = [];
    for (const [char, entries] of byChar) {
      entries.sort((a, b) => b.count - a.count || (a.runs.join(',') < b.runs.join(',') ? -1 : 1));
      entries.forEach((entry, i) => out.push({ name: `${char}_${String(i + 1).padStart(2, '0')}.png`, entry }));
    }
    return out.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  }

  recogniser() {
    const tables = { 2010: this.templates(2010), 2011: this.templates(2011) };
    return (glyph, set) => matchGlyph(glyph, tables[set], THRESHOLD);
  }

  write(dir) {
    const counts = {};
    for (const set of ['2010', '2011']) {
      mkdirSync(path.join(dir, set), { recursive: true });
      const files = this.files(set);
      counts[set] = files.length;
      for (const { name, entry } of files) writeFileSync(path.join(dir, set, name), encodePng(glyphImage(entry.rows)));
    }
    counts.unlabelled = this.unlabelled;
    return counts;
  }
}

// Black ink on white, exactly the cut glyph (its empty columns included).
function glyphImage(rows) {
  const height = rows.length;
  const width = rows[0].length;
  const rgba = new Uint8Array(width * height * 4);
  rows.forEach((row, y) => row.forEach((bit, x) => {
    const v = bit ? 0 : 255;
    rgba.set([v, v, v, 255], (y * width + x) * 4);
  }));
  return { width, height, rgba };
}
