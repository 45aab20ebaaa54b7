// The file formats the reference capture writes: 24-bit bitmaps as the
// reader's resources expect them, and PNG frames that read back unchanged.
import test from 'node:test';
import assert from 'node:assert/strict';
import { encodeBmp24, crop } from '../../tools/capture-references/lib/bmp.js';
import { encodePng, decodePng } from '../../tools/capture-references/lib/png.js';
import { decodeBmp24 } from '../../tools/capture-references/lib/fixture-files.js';

const image = (width, height) => {
  const rgba = new Uint8Array(width * height * 4);
  for (let i = 0; i < width * height; i += 1) rgba.set([i * 7 % 256, i * 13 % 256, i * 29 % 256, 255], i * 4);
  return { width, height, rgba };
};

test('a bitmap of odd width has padded bottom-up rows in blue, green, red order', () => {
  const bmp = encodeBmp24(image(3, 2));
  assert.equal(bmp.toString('ascii', 0, 2), 'BM');
  assert.equal(bmp.readUInt16LE(28), 24);
  assert.equal(bmp.readInt32LE(22), 2, 'positive height: rows stored bottom-up');
  assert.equal(bmp.length, 54 + 12 * 2, 'rows of 9 bytes padded to 12');
  // First stored row is the image's last row; its first pixel is pixel 3.
  assert.deepEqual([...bmp.subarray(54, 57)], [3 * 29 % 256, 3 * 13, 3 * 7]);
  assert.deepEqual(decodeBmp24(bmp), image(3, 2));
});

test('PNG frames round-trip exactly, and crops take the right pixels', () => {
  const original = image(37, 5);
  const back = decodePng(encodePng(original));
  assert.deepEqual(back, original);
  assert.deepEqual(encodePng(original), encodePng(back), 'same image, same bytes');
  const part = crop(original, 2, 1, 3, 2);
  assert.deepEqual([...part.rgba.subarray(0, 4)], [...original.rgba.subarray((1 * 37 + 2) * 4, (1 * 37 + 2) * 4 + 4)]);
});
