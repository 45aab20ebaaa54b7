// Decodes the PNG pictures the browser sends into the window's pixel order.
// Only what Chromium writes is needed (8-bit RGB or RGBA, not interlaced),
// and everything else is refused rather than guessed at. Decoding here, with
// node's native zlib, costs a fraction of what a decoder inside Wine does.
import zlib from 'node:zlib';

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function chunks(png) {
  if (png.length < 8 || !png.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG image');
  const found = { header: null, data: [] };
  for (let at = 8; at + 8 <= png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (body.length !== length) throw new Error(`PNG chunk ${type} is cut short`);
    if (type === 'IHDR') found.header = body;
    else if (type === 'IDAT') found.data.push(body);
    else if (type === 'IEND') break;
    at += 12 + length;
  }
  if (!found.header || found.header.length < 13) throw new Error('PNG image without a header');
  return found;
}

// Undoes one row's filter in place; `previous` is the row above, unfiltered
// (zeros for the first row), `bpp` the bytes of one pixel.
function unfilter(filter, row, previous, bpp) {
  const n = row.length;
  switch (filter) {
    case 0: return;
    case 1: for (let i = bpp; i < n; i += 1) row[i] = (row[i] + row[i - bpp]) & 255; return;
    case 2: for (let i = 0; i < n; i += 1) row[i] = (row[i] + previous[i]) & 255; return;
    case 3:
      for (let i = 0; i < bpp; i += 1) row[i] = (row[i] + (previous[i] >> 1)) & 255;
      for (let i = bpp; i < n; i += 1) row[i] = (row[i] + ((row[i - bpp] + previous[i]) >> 1)) & 255;
      return;
    case 4:
      for (let i = 0; i < bpp; i += 1) row[i] = (row[i] + previous[i]) & 255;
      for (let i = bpp; i < n; i += 1) {
        const a = row[i - bpp], b = previous[i], c = previous[i - bpp];
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        row[i] = (row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c)) & 255;
      }
      return;
    default: throw new Error(`PNG row filter ${filter} does not exist`);
  }
}

// { width, height, bgrx }: rows top first, four bytes a pixel (blue, green,
// red, 0), exactly the image's values. Throws on an image it cannot read.
export function decodePng(png) {
  const { header, data } = chunks(png);
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const [depth, colour, , , interlace] = header.subarray(8, 13);
  const bpp = { 2: 3, 6: 4 }[colour];
  if (depth !== 8 || !bpp || interlace !== 0) throw new Error(`PNG of depth ${depth}, colour type ${colour}, interlace ${interlace} is not read here`);
  const stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(data));
  if (raw.length < height * (stride + 1)) throw new Error('PNG image data is cut short');
  const bgrx = Buffer.alloc(width * height * 4);
  let previous = new Uint8Array(stride);
  for (let y = 0; y < height; y += 1) {
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    unfilter(raw[y * (stride + 1)], row, previous, bpp);
    for (let x = 0, s = 0, d = y * width * 4; x < width; x += 1, s += bpp, d += 4) {
      bgrx[d] = row[s + 2];
      bgrx[d + 1] = row[s + 1];
      bgrx[d + 2] = row[s];
    }
    previous = row;
  }
  return { width, height, bgrx };
}
