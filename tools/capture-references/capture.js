#!/usr/bin/env node
// Captures the reader's reference images, glyph sets and test frames from the
// practice table, shown by chromium in app mode at 100 % zoom on a headless
// X desktop. See README.md. Writes:
//   res/<id>.bmp                      reference images (24-bit, the reader's sizes)
//   res/glyphs/2010|2011/             glyph images for tovel-glyphs, and the
//   src/recog/glyph_table_data.cpp    table compiled into the program
//   tests/fixtures/frames/            full-window PNG frames with the page's truth
// and fails when a frame, or a rank staged on the discard pile in either ink,
// does not read right.
// Usage: node tools/capture-references/capture.js [--root DIR]

import { writeFileSync, mkdirSync, rmSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startSite } from './lib/site.js';
import { DesktopSession, findPageOrigin } from './lib/desktop.js';
import { encodePng } from './lib/png.js';
import { encodeBmp24, crop } from './lib/bmp.js';
import { REFERENCES, cropRect } from './lib/references.js';
import { readTable } from './lib/table-reading.js';
import { expectedStatusLine } from './lib/screen-reading.js';
import { checkFrame } from './lib/frame-check.js';
import { GlyphHarvest } from './lib/glyph-harvest.js';
import { stageInks, checkInksHere, checkInksInReader, RANKS as DISCARD_RANKS } from './lib/discard-inks.js';
import { PAGE } from '../../practice/page/layout.js';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const BUILD = path.join(ROOT, 'build/release/tools');
const TABLE_QUERY = 'control=1&pace=0&interrupt=0&interstitial=0';
const HARVEST_SEEDS = [11, 12, 13, 14, 15, 16];
const HARVEST_STEPS = 70;
const FRAME_EVERY = 20;

const log = (...args) => console.log('capture:', ...args);

class Capture {
  constructor(site, desktop) {
    this.site = site;
    this.desktop = desktop;
    this.origin = null;
    this.outer = null;
    this.states = new Map();
    this.frames = [];
    this.lateFrames = [];
    this.inkFrames = [];
    this.harvest = new GlyphHarvest();
  }

  command(c) { return this.site.command(c); }

  async open(pathAndQuery) {
    await this.site.navigate(pathAndQuery);
    this.origin = null;
  }

  // Sizes the window so that the page area is exactly 824 x 588.
  async fitWindow() {
    for (let attempt = 0; attempt < 4; attempt += 1) {
      const m = await this.command({ do: 'metrics' });
      const outer = this.desktop.outerRect();
      const width = outer.right - outer.left + 1;
      const height = outer.bottom - outer.top + 1;
      if (m.innerWidth === PAGE.width && m.innerHeight === PAGE.height) {
        this.outer = outer;
        return;
      }
      this.desktop.resizeOuter(width + PAGE.width - m.innerWidth, height + PAGE.height - m.innerHeight);
      await new Promise((resolve) => setTimeout(resolve, 700));
    }
    throw new Error('could not size the page area to 824 x 588');
  }

  // One window capture, with the page origin found on the first capture of a page.
  async shoot() {
    await new Promise((resolve) => setTimeout(resolve, 120));
    const image = this.desktop.capture();
    if (!this.origin) {
      const at = { x: 12, y: 16 };
      const px = await this.command({ do: 'pixels', rect: { left: at.x, top: at.y, right: at.x + 39, bottom: at.y + 39 } });
      const block = { width: px.width, height: px.height, rgba: new Uint8Array(Buffer.from(px.rgba, 'base64')) };
      this.origin = findPageOrigin(image, block, at);
      if (!this.origin) throw new Error('page not found in the window capture');
    }
    return image;
  }

  // The window capture shifted to page coordinates, for cutting crops.
  pageView(image) {
    return crop(image, this.origin.x, this.origin.y, PAGE.width, PAGE.height);
  }

  async keep(name) {
    const image = await this.shoot();
    const truth = await this.command({ do: 'state' });
    this.states.set(name, { image, truth, origin: this.origin });
    return { image, truth };
  }

  // A frame to write; `late` ones come after all others, so that the frames
  // that were there before them keep their numbers (tests name them).
  frame(name, image, truth, { late = false } = {}) {
    (late ? this.lateFrames : this.frames).push({ name, image, truth, origin: this.origin, outer: this.outer });
  }
}

async function captureSitePages(c) {
  await c.open('/?control=1');
  await c.fitWindow();
  let s = await c.keep('lobby');
  c.frame('lobby', s.image, s.truth);
  c.homePoint = { x: s.truth.homeIcon.x + c.origin.x, y: s.truth.homeIcon.y + c.origin.y };
  // The break page's one button after 1, 2 and 3 games: CONTINUE, BACK TO
  // GAME, CONTINUE GAME.
  for (const [games, kind] of [[1, 'continue'], [2, 'back'], [3, 'continue-game']]) {
    await c.open(`/games/canasta/break?control=1&games=${games}`);
    s = await c.keep(`break-${kind}`);
    c.frame(`break-${kind}`, s.image, s.truth, { late: kind === 'continue-game' });
    await c.command({ do: 'hover', target: s.truth.buttons[0] });
    await c.keep(`break-${kind}-hover`);
    await c.command({ do: 'hover', target: null });
  }
}



function isButtonsState(truth) {
  return truth.screen === 5 && truth.buttons.meld && truth.buttons.middle && truth.buttons.discard;
}

// Plays the person's seat until a card of a melded rank can be raised: the
// state in which the meld, middle and discard buttons are all offered.
async function findButtonsState(c) {
  for (const seed of [21, 22, 23, 24, 25, 26, 27, 28]) {
    await c.open(`/games/canasta?${TABLE_QUERY}&seed=${seed}`);
    for (let step = 0; step < 80; step += 1) {
      const truth = await c.command({ do: 'state' });
      if (truth.phase === 'play' && truth.currentSeat === 0) {
        const melded = new Set(truth.meldRanks);
        const rankNo = { T: 10, J: 11, Q: 12, K: 13, A: 14 };
        const card = truth.hand.find((h) => melded.has(rankNo[h.rank] ?? Number(h.rank)));
        if (card && truth.hand.length > 2) {
          const r = await c.command({ do: 'select', ids: [card.id] });
          if (isButtonsState(r.state)) return;
          await c.command({ do: 'select', ids: [] });
        }
      }
      if (truth.phase === 'gameOver') break;
      await c.command({ do: 'personStep' });
    }
  }
  throw new Error('no state with all three buttons found');
}

async function captureTable(c) {
  await c.open(`/games/canasta?${TABLE_QUERY}&seed=3`);
  let s = await c.keep('table-draw');
  c.frame('table-draw', s.image, s.truth);
  for (const [name, command] of [
    ['dialog-1', { do: 'dialog', kind: 1 }], ['dialog-2', { do: 'dialog', kind: 2 }],
    ['dialog-4', { do: 'dialog', kind: 4 }], ['dialog-4-red', { do: 'dialog', kind: 4, red: true }],
  ]) {
    await c.command(command);
    s = await c.keep(name);
    c.frame(name, s.image, s.truth);
  }
  await c.command({ do: 'dialog', kind: 4 });
  await c.command({ do: 'hover', target: 'dialog' });
  await c.keep('dialog-4-hover');
  await c.command({ do: 'hover', target: null });
  await c.command({ do: 'table' });

  await findButtonsState(c);
  s = await c.keep('table-buttons');
  c.frame('table-buttons', s.image, s.truth);
  for (const target of ['meld', 'middle', 'discard', 'gear']) {
    await c.command({ do: 'hover', target });
    s = await c.keep(`table-hover-${target}`);
    if (target === 'gear' || target === 'meld') c.frame(`table-hover-${target}`, s.image, s.truth);
  }
  await c.command({ do: 'hover', target: null });
  // The gear's menu open: drawn beside everything the reader reads.
  await c.command({ do: 'menu', open: true });
  s = await c.keep('table-menu');
  c.frame('table-menu', s.image, s.truth, { late: true });
  await c.command({ do: 'menu', open: false });
}

async function captureEnds(c) {
  const wanted = new Set(['end-won', 'end-lost']);
  for (let seed = 31; seed < 60 && wanted.size; seed += 1) {
    await c.open(`/games/canasta?${TABLE_QUERY}&seed=${seed}&target=50`);
    const r = await c.command({ do: 'playOut' });
    const name = r.state.winMarker ? 'end-won' : 'end-lost';
    if (r.state.screen !== 3 || !wanted.has(name)) continue;
    wanted.delete(name);
    const s = await c.keep(name);
    c.frame(name, s.image, s.truth);
    if (name === 'end-won') {
      await c.command({ do: 'hover', target: 'dialog' });
      await c.keep('end-won-hover');
      await c.command({ do: 'hover', target: null });
    }
  }
  if (wanted.size) throw new Error(`no game ended as ${[...wanted]}`);
}

// Many table states over several games: hand glyphs in every anti-aliasing the
// hand sizes give, and the discard index of as many ranks as come up.
async function harvestGlyphs(c) {
  let n = 0;
  const discarded = new Set();
  for (const seed of HARVEST_SEEDS) {
    await c.open(`/games/canasta?${TABLE_QUERY}&seed=${seed}`);
    for (let step = 0; step < HARVEST_STEPS; step += 1) {
      let truth = await c.command({ do: 'state' });
      if (truth.phase === 'gameOver' || truth.screen !== 5) break;
      if (truth.topDiscard) discarded.add(truth.topDiscard);
      if (truth.phase === 'play' && truth.hand.length > 1 && step % 3 !== 2) {
        // Raise one card, or two, so frames show raised cards and buttons.
        const ids = step % 3 === 0 ? [truth.hand.at(-1).id] : [truth.hand[0].id, truth.hand.at(-1).id];
        truth = (await c.command({ do: 'select', ids })).state;
      }
      const image = await c.shoot();
      c.harvest.add(readTable(image, anchorOf(c), () => '.'), truth, c.origin);
      if (n % FRAME_EVERY === 0) c.frame(`table-${seed}-${step}`, image, truth);
      n += 1;
      await c.command({ do: 'select', ids: [] });
      if (!(await discardMissingRank(c, discarded))) await c.command({ do: 'personStep' });
    }
  }
  const missing = DISCARD_RANKS.filter((rank) => !discarded.has(rank));
  log(`harvested glyphs from ${n} table frames${missing.length ? `; never on the discard pile: ${missing}` : ''}`);
}

// A hand's result, which waits for its CLOSE button on a table that shows
// dialogs (interrupt above 0; this one never comes by turns).
async function captureHandResult(c) {
  await c.open('/games/canasta?control=1&pace=0&interrupt=1000&interstitial=0&seed=5');
  for (let step = 0; step < 400; step += 1) {
    const truth = await c.command({ do: 'state' });
    if (truth.dialog === 'result') {
      const s = await c.keep('hand-result');
      c.frame('hand-result', s.image, s.truth, { late: true });
      return;
    }
    await c.command({ do: 'personStep' });
  }
  throw new Error('no hand ended');
}

// In the person's play phase, discards a card of a rank not yet seen on top
// of the pile, so the discard index of every rank gets captured.
async function discardMissingRank(c, discarded) {
  const truth = await c.command({ do: 'state' });
  if (truth.phase !== 'play' || truth.currentSeat !== 0 || truth.hand.length < 3) return false;
  // From the end of the sorted hand: twos, which the person holds only
  // briefly, come first.
  for (const card of [...truth.hand].reverse()) {
    if (discarded.has(card.rank) || !DISCARD_RANKS.includes(card.rank)) continue;
    const raised = (await c.command({ do: 'select', ids: [card.id] })).state;
    if (!raised.buttons.discard) continue;
    await c.command({ do: 'click', target: { type: 'button', name: 'discard' } });
    return true;
  }
  await c.command({ do: 'select', ids: [] });
  return false;
}

// States that ordinary play seldom shows: a natural canasta of the person's
// side (the magenta marker), a pile the person may take (its top card drawn
// bright) and a two on top of the discard pile (held back from the computer
// players by a long pace while it is captured).
async function captureRareStates(c) {
  const wanted = new Set(['table-natural-canasta', 'table-pile-offered', 'table-discard-two']);
  for (let seed = 41; seed < 80 && wanted.size; seed += 1) {
    await c.open(`/games/canasta?${TABLE_QUERY}&seed=${seed}`);
    for (let step = 0; step < 120 && wanted.size; step += 1) {
      const truth = await c.command({ do: 'state' });
      if (truth.phase === 'gameOver' || truth.screen !== 5) break;
      if (truth.naturalCanasta && wanted.has('table-natural-canasta')) {
        wanted.delete('table-natural-canasta');
        await keepTableFrame(c, 'table-natural-canasta');
      }
      if (truth.pileOffered && wanted.has('table-pile-offered')) {
        wanted.delete('table-pile-offered');
        await keepTableFrame(c, 'table-pile-offered');
      }
      const two = truth.phase === 'play' && truth.currentSeat === 0 && truth.hand.length >= 3
        ? truth.hand.find((h) => h.rank === '2') : null;
      if (two && wanted.has('table-discard-two')) {
        await c.command({ do: 'pace', ms: 600000 });
        const raised = (await c.command({ do: 'select', ids: [two.id] })).state;
        if (raised.buttons.discard) {
          const after = (await c.command({ do: 'click', target: { type: 'button', name: 'discard' } })).state;
          if (after.topDiscard === '2') {
            wanted.delete('table-discard-two');
            await keepTableFrame(c, 'table-discard-two');
          }
        }
        await c.command({ do: 'pace', ms: 0 });
        continue;
      }
      await c.command({ do: 'personStep' });
    }
  }
  if (wanted.size) log(`not found: ${[...wanted]}`);
}

// Every rank in both inks on top of the pile, at the person's first draw:
// their glyphs go into the harvest, the twos into the frames.
async function captureDiscardInks(c) {
  await c.open(`/games/canasta?${TABLE_QUERY}&seed=3`);
  await c.shoot();
  const stage = async (rank, suit) => {
    const answer = await c.command({ do: 'pileTop', rank, suit });
    if (!answer.ok) throw new Error(`could not stage ${rank}${suit} on the pile: ${answer.error}`);
    return answer.state;
  };
  const frames = await stageInks(stage, () => c.shoot());
  for (const f of frames) {
    c.harvest.add(readTable(f.image, anchorOf(c), () => '.'), f.truth, c.origin);
    if (f.truth.topDiscard === '2') c.frame(`table-${f.name}`, f.image, f.truth, { late: true });
  }
  c.inkFrames = frames.map((f) => ({ ...f, origin: c.origin, width: c.outer.right - c.outer.left, height: c.outer.bottom - c.outer.top }));
  log(`staged ${frames.length} top discards (${DISCARD_RANKS.length} ranks in both inks)`);
}

async function keepTableFrame(c, name) {
  const s = await c.keep(name);
  c.harvest.add(readTable(s.image, anchorOf(c), () => '.'), s.truth, c.origin);
  c.frame(name, s.image, s.truth);
}

const anchorOf = (c) => ({ x: 130 + c.origin.x, y: 500 + c.origin.y });

function writeReferences(c) {
  const refs = {};
  for (const ref of REFERENCES) {
    const state = c.states.get(ref.state);
    if (!state) throw new Error(`state ${ref.state} was not captured`);
    const page = c.pageView(state.image);
    const r = cropRect(page, ref.crop);
    refs[ref.id] = crop(page, r.left, r.top, r.width, r.height);
    writeFileSync(path.join(ROOT, 'res', `${ref.id}.bmp`), encodeBmp24(refs[ref.id]));
  }
  log(`wrote ${REFERENCES.length} reference images to res/`);
  return refs;
}

function emptyDir(dir) {
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
}

// Checks each frame with the reader's rules and writes it with its truth.
function writeFrames(c, refs) {
  const dir = path.join(ROOT, 'tests/fixtures/frames');
  emptyDir(dir);
  const recognise = c.harvest.recogniser();
  const problems = [];
  const index = [];
  const frames = [...c.frames, ...c.lateFrames];
  frames.forEach((f, i) => {
    const name = `${String(i + 1).padStart(2, '0')}-${f.name}`;
    const frame = { image: f.image, truth: f.truth, origin: f.origin, width: f.outer.right - f.outer.left, height: f.outer.bottom - f.outer.top };
    const check = checkFrame(frame, refs, recognise, c.homePoint);
    if (check.length) problems.push(`${name}: ${check.join('; ')}`);
    const anchor = f.truth.screen === 5 ? { x: 130 + f.origin.x, y: 500 + f.origin.y } : null;
    writeFileSync(path.join(dir, `${name}.png`), encodePng(f.image));
    writeFileSync(path.join(dir, `${name}.json`), `${JSON.stringify({
      window: { width: f.image.width, height: f.image.height, pageOrigin: f.origin, homePoint: c.homePoint },
      screen: f.truth.screen, anchor, statusLine: expectedStatusLine(f.truth), truth: f.truth,
    }, null, 1)}\n`);
    index.push({ name, screen: f.truth.screen, statusLine: expectedStatusLine(f.truth) });
  });
  writeFileSync(path.join(dir, 'index.json'), `${JSON.stringify(index, null, 1)}\n`);
  log(`wrote ${frames.length} frames; read back with the reader's rules: ${frames.length - problems.length} right`);
  for (const p of problems) log(`  ${p}`);
  return problems;
}

function buildTools(...targets) {
  execFileSync('cmake', ['--preset', 'release'], { cwd: ROOT, stdio: 'ignore' });
  execFileSync('cmake', ['--build', '--preset', 'release', '-j2', '--target', ...targets], { cwd: ROOT, stdio: 'inherit' });
}

// The staged top discards read back by the reader's rules and by tovel-read
// rebuilt on the glyph table just written.
function checkDiscardInks(c, refs) {
  const here = checkInksHere(c.inkFrames, refs, c.harvest.recogniser(), c.homePoint);
  buildTools('tovel-read');
  const reader = checkInksInReader(c.inkFrames, path.join(BUILD, 'read/tovel-read'));
  log(`staged top discards read back: ${c.inkFrames.length - new Set([...here, ...reader].map((p) => p.split(':')[0])).size} of ${c.inkFrames.length} right`);
  for (const p of [...here, ...reader]) log(`  ${p}`);
  return [...here, ...reader];
}

async function main() {
  buildTools('tovel-capture-window', 'tovel-glyphs');
  const site = await startSite();
  const desktop = new DesktopSession(ROOT, path.join(BUILD, 'capture-references/tovel-capture-window'));
  try {
    desktop.start();
    desktop.openBrowser(`${site.base}/?control=1`, PAGE.width, PAGE.height);
    desktop.parkPointer(1270, 1010);
    await site.control.connected(30000);
    const c = new Capture(site, desktop);
    await captureSitePages(c);
    await captureTable(c);
    await captureEnds(c);
    await harvestGlyphs(c);
    await captureRareStates(c);
    await captureDiscardInks(c);
    await captureHandResult(c);
    mkdirSync(path.join(ROOT, 'res'), { recursive: true });
    const refs = writeReferences(c);
    const glyphDir = path.join(ROOT, 'res/glyphs');
    emptyDir(glyphDir);
    const counts = c.harvest.write(glyphDir);
    log(`glyph templates: ${JSON.stringify(counts)}`);
    const glyphs = 'res/glyphs';
    execFileSync(desktop.privateCopy(path.join(BUILD, 'glyphs/tovel-glyphs')), [
      '--output', 'src/recog/glyph_table_data.cpp', '--set', '2010', '75', `${glyphs}/2010`, '--set', '2011', '75', `${glyphs}/2011`,
    ], { cwd: ROOT, stdio: 'inherit' });
    const mid = c.states.get('table-buttons');
    writeFileSync(path.join(ROOT, 'docs/practice-table.png'), encodePng(c.pageView(mid.image)));
    const problems = [...writeFrames(c, refs), ...checkDiscardInks(c, refs)];
    process.exitCode = problems.length ? 1 : 0;
  } finally {
    desktop.stop();
    await site.close();
  }
}

main().catch((error) => {
  console.error(`capture: ${error.stack ?? error}`);
  process.exit(1);
});

