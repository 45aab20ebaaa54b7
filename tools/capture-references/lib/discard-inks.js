// Every rank on top of the discard pile in both inks: the page draws the top
// card's big index in mauve for hearts and diamonds and in blue for spades
// and clubs, and the reader keys each ink to its own shapes, so a rank seen
// in one ink only would read as nothing in the other. The capture stages each
// rank in each ink on the pile (the page's pileTop command), harvests the
// glyphs from those frames, and then reads them all back, with the reader's
// rules here and with the C++ reader built on the glyph table just written;
// a frame that does not read its rank fails the capture.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { encodePng } from './png.js';
import { checkFrame } from './frame-check.js';

export const RANKS = ['2', '3', '4', '5', '6', '7', '8', '9', 'T', 'J', 'Q', 'K', 'A'];
export const INKS = { mauve: 'H', blue: 'S' };

// stage(rank, suit) puts the card on the pile and answers the page's truth;
// shoot() captures the window. Returns the frames { name, image, truth }.
export async function stageInks(stage, shoot) {
  const frames = [];
  for (const rank of RANKS) {
    for (const [ink, suit] of Object.entries(INKS)) {
      const truth = await stage(rank, suit);
      frames.push({ name: `pile-${rank}-${ink}`, image: await shoot(), truth });
    }
  }
  return frames;
}

// The reader's rules (lib/reader.js) on each staged frame: [] when all read.
export function checkInksHere(frames, refs, recognise, homePoint) {
  return frames.flatMap((f) => checkFrame(f, refs, recognise, homePoint).map((problem) => `${f.name}: ${problem}`));
}

// The C++ reader (tovel-read, rebuilt by the caller on the new glyph table)
// on each staged frame: [] when it reads every top discard's rank.
export function checkInksInReader(frames, tovelRead) {
  const dir = mkdtempSync(path.join(tmpdir(), 'tovel-inks-'));
  try {
    const files = frames.map((f) => {
      const file = path.join(dir, `${f.name}.png`);
      writeFileSync(file, encodePng(f.image));
      return file;
    });
    const readings = execFileSync(tovelRead, files, { maxBuffer: 64 << 20 }).toString().trim().split('\n').map((line) => JSON.parse(line));
    return frames.flatMap((f, i) => {
      const read = readings[i];
      if (read?.screen !== 5) return [`${f.name}: screen ${read?.screen}`];
      return read.discardRank === f.truth.discardRank ? [] : [`${f.name}: discard rank ${read.discardRank}, page shows ${f.truth.discardRank}`];
    });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
