// The committed frames of the practice table read right with the committed
// reference images and glyphs, by the reader's own rules: a change to the
// page that moves or recolours what the reader measures fails here until the
// capture (tools/capture-references/capture) is run again.
import test from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { loadReferences, loadRecogniser, loadFrames } from '../../tools/capture-references/lib/fixture-files.js';
import { checkFrame } from '../../tools/capture-references/lib/frame-check.js';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const FRAMES = path.join(ROOT, 'tests/fixtures/frames');
const present = existsSync(FRAMES) && existsSync(path.join(ROOT, 'res/157.bmp'));

test('every reference image of the reader is there, at its size, except 197', { skip: !present && 'no capture yet' }, () => {
  const refs = loadReferences(path.join(ROOT, 'res'));
  const sizes = {
    157: [19, 19], 177: [19, 19], 184: [19, 19], 187: [19, 19], 190: [19, 19], 198: [19, 19], 199: [19, 19], 988: [23, 23],
    178: [18, 9], 179: [18, 9], 180: [21, 8], 181: [21, 8], 182: [15, 9], 183: [15, 9], 185: [15, 7], 186: [15, 7],
    188: [25, 10], 189: [25, 10], 191: [19, 7], 192: [28, 8], 193: [20, 15], 194: [23, 9], 195: [23, 9], 196: [22, 16],
    200: [27, 7], 986: [85, 8], 987: [85, 8], 989: [82, 9], 990: [83, 9], 991: [78, 9], 992: [83, 8],
  };
  for (const [id, [w, h]] of Object.entries(sizes)) {
    assert.ok(refs[id], `res/${id}.bmp`);
    assert.deepEqual([refs[id].width, refs[id].height], [w, h], `res/${id}.bmp`);
  }
  assert.equal(refs[197], undefined);
});

test('each captured frame reads as the page says it was drawn', { skip: !present && 'no capture yet' }, () => {
  const refs = loadReferences(path.join(ROOT, 'res'));
  const recognise = loadRecogniser(path.join(ROOT, 'res/glyphs'));
  const frames = loadFrames(FRAMES);
  assert.ok(frames.length >= 24, 'a few dozen frames');
  assert.deepEqual(new Set(frames.map((f) => f.meta.screen)), new Set([1, 2, 3, 4, 5, 7, 8]), 'every screen');
  for (const f of frames) {
    const frame = {
      image: f.image, truth: f.meta.truth, origin: f.meta.window.pageOrigin, width: f.image.width - 1, height: f.image.height - 1,
    };
    assert.deepEqual(checkFrame(frame, refs, recognise, f.meta.window.homePoint), [], f.name);
  }
});
