// The messages between the relay and the mirror window (tovel-mirror.exe),
// over one TCP connection: an 8-byte header (kind, payload length, both
// little-endian 32-bit) and the payload. The window's side of the same
// format is ../wire.h; the two must change together.

export const KIND = {
  frame: 1, // relay -> window: u32 sequence, u32 width, u32 height, pixels (blue, green, red, 0)
  title: 2, // relay -> window: UTF-8
  hello: 101, // window -> relay: u64 HWND, u64 X11 window id
  size: 102, // i32 width, i32 height of the page area
  drawn: 103, // u32 sequence
  mouse: 104,
  key: 105,
};

const HEADER = 8;
const MAX_PAYLOAD = 64 << 20;
const MOUSE_ACTIONS = ['move', 'press', 'release', 'wheel'];
const MOUSE_BUTTONS = ['none', 'left', 'right', 'middle'];
const KEY_ACTIONS = ['down', 'up', 'char'];

function message(kind, payload) {
  const header = Buffer.alloc(HEADER);
  header.writeUInt32LE(kind, 0);
  header.writeUInt32LE(payload.length, 4);
  return Buffer.concat([header, payload]);
}

// `frame` is what decodePng gives: { width, height, bgrx }.
export function frameMessage(sequence, frame) {
  const head = Buffer.alloc(12);
  head.writeUInt32LE(sequence >>> 0, 0);
  head.writeUInt32LE(frame.width, 4);
  head.writeUInt32LE(frame.height, 8);
  return message(KIND.frame, Buffer.concat([head, frame.bgrx]));
}

export function titleMessage(title) {
  return message(KIND.title, Buffer.from(title, 'utf8'));
}

// What one message from the window says, or throws on a message no window
// of this make sends.
export function decodeWindowMessage(kind, p) {
  const need = (n) => { if (p.length < n) throw new Error(`message ${kind} has ${p.length} bytes, needs ${n}`); };
  switch (kind) {
    case KIND.hello:
      need(16);
      return { type: 'hello', hwnd: p.readBigUInt64LE(0), x11Window: p.readBigUInt64LE(8) };
    case KIND.size:
      need(8);
      return { type: 'size', width: p.readInt32LE(0), height: p.readInt32LE(4) };
    case KIND.drawn:
      need(4);
      return { type: 'drawn', sequence: p.readUInt32LE(0) };
    case KIND.mouse:
      need(24);
      return {
        type: 'mouse', action: MOUSE_ACTIONS[p[0]], button: MOUSE_BUTTONS[p[1]], held: p.readUInt16LE(2),
        x: p.readInt32LE(4), y: p.readInt32LE(8), modifiers: p.readUInt32LE(12), clicks: p.readUInt32LE(16), wheel: p.readInt32LE(20),
      };
    case KIND.key:
      need(16);
      return { type: 'key', action: KEY_ACTIONS[p[0]], virtualKey: p.readUInt32LE(4), scanCode: p.readUInt32LE(8), modifiers: p.readUInt32LE(12) };
    default:
      throw new Error(`unknown message kind ${kind}`);
  }
}

// Cuts a byte stream into messages, whatever the chunks it arrives in.
export class MessageReader {
  constructor(onMessage) {
    this.onMessage = onMessage;
    this.buffer = Buffer.alloc(0);
  }

  // Throws on a broken stream (a length no message has).
  push(chunk) {
    this.buffer = this.buffer.length ? Buffer.concat([this.buffer, chunk]) : chunk;
    while (this.buffer.length >= HEADER) {
      const kind = this.buffer.readUInt32LE(0);
      const length = this.buffer.readUInt32LE(4);
      if (length > MAX_PAYLOAD) throw new Error(`message ${kind} claims ${length} bytes`);
      if (this.buffer.length < HEADER + length) return;
      const payload = this.buffer.subarray(HEADER, HEADER + length);
      this.buffer = this.buffer.subarray(HEADER + length);
      this.onMessage(kind, payload);
    }
  }
}
