// Where the card table puts everything the screen reader measures. All
// positions are page pixels of the 824 x 588 canvas; the reader finds the gear
// icon and measures every other rectangle from the anchor 27 pixels left of
// its centre, so these numbers are fixed relative to ANCHOR and must not drift.

export const PAGE = { width: 824, height: 588 };

// The anchor sits low and to the left so that the gear lands in the bottom-left
// quarter of the browser window and the opponents' melds fit at the right.
export const ANCHOR = { x: 130, y: 500 };
const ax = ANCHOR.x;
const ay = ANCHOR.y;

// Rectangles are inclusive on all sides: { left, top, right, bottom }.
export const rect = (left, top, right, bottom) => ({ left, top, right, bottom });
export const rectWidth = (r) => r.right - r.left + 1;
export const rectHeight = (r) => r.bottom - r.top + 1;
export const contains = (r, x, y) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;

export const ICON_SIZE = 19;
export const GEAR_CENTRE = { x: ax + 27, y: ay };

// What the reader reads on the card table.
export const READ = {
  hand: rect(ax - 74, ay - 141, ax + 502, ay - 12),
  discardCards: rect(ax + 211, ay - 312, ax + 296, ay - 205),
  discardRank: rect(ax + 231, ay - 299, ax + 248, ay - 285),
  meldDropPoints: rect(ax - 28, ay - 348, ax + 199, ay - 136),
  meldCardPoints: rect(ax - 63, ay - 332, ax + 24, ay - 136),
  naturalCanasta: rect(ax - 63, ay - 332, ax + 44, ay - 136),
  stockPale: rect(ax + 99, ay - 274, ax + 147, ay - 236),
  tableSnapshot: rect(ax - 73, ay - 348, ax + 487, ay - 32),
};

// The strip of meld row k (rank MELD_RANKS[k]); rows are 15 1/3 pixels apart.
export function meldStrip(k) {
  const down = 15 * k + Math.floor(k / 3);
  return rect(ax - 59, ay - 324 + down, ax + 7, ay - 317 + down);
}

// Slot rectangles of the card table (buttons and stock).
export const SLOT = {
  meld: rect(ax + 192, ay - 12, ax + 246, ay + 13),
  middle: rect(ax + 271, ay - 10, ax + 340, ay + 12),
  discard: rect(ax + 366, ay - 12, ax + 417, ay + 12),
  stock: rect(ax + 154, ay - 278, ax + 209, ay - 244),
};

// The colours the reader keys on, as CSS rgb strings (the reader writes them
// as 0x00BBGGRR).
export const COLOURS = {
  stockPale: 'rgb(249,215,202)', // 0xCAD7F9
  inkMauve: 'rgb(136,88,136)', // 0x885888, top discard of a red suit
  inkBlue: 'rgb(24,87,138)', // 0x8A5718, top discard of a black suit or joker
  orange: 'rgb(244,122,33)', // 0x217AF4, marker of a meld that takes wild cards
  meldBlack: 'rgb(15,16,16)', // 0x10100F
  meldRed: 'rgb(159,62,62)', // 0x3E3E9F
  lightIndex: 'rgb(227,230,233)', // 0xE9E6E3
  magenta: 'rgb(221,37,130)', // 0x8225DD, natural canasta made
};

// Hand cards: white faces framed by a grey line thick enough that two
// neighbouring faces never merge, whatever the fractional x.
export const CARD = { width: 46, height: 64 };
// Top of a card's frame for each row and raise; the white face starts two rows
// lower, which puts its top at 15/3 (upper row) and 50/38 (lower row) inside
// the hand reading rectangle.
export const HAND_TOP = {
  upper: ay - 141 + 15 - 2,
  upperRaised: ay - 141 + 3 - 2,
  lower: ay - 141 + 50 - 2,
  lowerRaised: ay - 141 + 38 - 2,
};
export const HAND_LEFT = ax - 72;
export const HAND_RIGHT_LIMIT = ax + 455; // last card's frame starts here at most

// The top discard card is a larger face; its corner index is black (read like
// a hand card), and its big coloured index sits inside the discard rank box.
export const DISCARD_CARD = { x: ax + 214, y: ay - 301, width: 56, height: 76 };
export const DISCARD_BIG_INDEX = { left: ax + 232, top: ay - 298, right: ax + 247, bottom: ay - 286 };

export const STOCK_CARD = { x: ax + 157, y: ay - 292, width: 46, height: 64 };
export const STOCK_PALE_AREA = rect(ax + 96, ay - 286, ax + 151, ay - 228);

// Meld rows: mini cards 22 x 15, 11 pixels apart, whose left 10 x 13 pixels
// are the light index area.
export const MELD_CARD = { width: 22, height: 15, step: 11, indexWidth: 10, indexHeight: 13 };
export const MELD_LEFT = ax - 62;
export const meldRowTop = (k) => meldStrip(k).top - 3;
export const MELD_MARKER = { left: ax + 58, width: 23, height: 8 }; // orange tab
export const CANASTA_MARKER = { left: ax - 36, size: 10 }; // magenta diamond
export const MELD_HIT = { left: ax - 64, right: ax + 84 };

// Buttons (frames) inside their slots.
export const BUTTON = {
  meld: rect(ax + 194, ay - 10, ax + 244, ay + 11),
  middle: rect(ax + 273, ay - 9, ax + 338, ay + 11),
  discard: rect(ax + 367, ay - 10, ax + 416, ay + 10),
};

// Screens other than the table: the centre of each identifying icon. The
// reader first looks in a 51 x 51 box around the icon it found last, so a
// dialog whose icon covers the gear is known on the first look after it opens,
// and the gear on the first look after it closes. The clock and the picture
// corner sit there; the close cross and the sparkle cannot (their buttons
// would fall off the page, 145 to 194 pixels below or 364 left of the icon),
// so they sit in the quarter the reader searches for them first.
export const DIALOG_ICON = {
  1: { x: 640, y: 110 }, // close cross, top-right quarter
  2: { ...GEAR_CENTRE }, // clock
  3: { x: 200, y: 150 }, // sparkle, top-left quarter
  4: { ...GEAR_CENTRE }, // picture corner
};

// Slots of the other screens, relative to their own icon centre (ix, iy).
export const DIALOG_SLOT = {
  1: (c) => rect(c.x - 364, c.y + 145, c.x - 269, c.y + 171),
  2: (c) => rect(c.x - 83, c.y + 26, c.x - 19, c.y + 51),
  3: (c) => rect(c.x + 107, c.y + 153, c.x + 188, c.y + 178),
  4: (c) => rect(c.x + 146, c.y - 23, c.x + 198, c.y + 3),
  win: (c) => rect(c.x - 14, c.y + 146, c.x + 50, c.y + 194),
};

// Lobby and interstitial: the home icon hangs 30 pixels from the right edge of
// the page, where the reader's strip (60 pixels wide) looks for it; the
// interstitial's buttons are placed from that same point.
export const homeIconCentre = (pageWidth) => ({ x: pageWidth - 30, y: 120 });
export const BREAK_SLOT = {
  continue: (h) => rect(h.x - 553, h.y + 290, h.x - 235, h.y + 511),
  back: (h) => rect(h.x - 609, h.y - 60, h.x - 183, h.y + 183),
};

// What the table adds for the person, all outside every rectangle the
// reader reads (and below the strip where it looks for the home icon): the
// prompt of whose turn it is, the reason of a refusal or a notice, the log
// of the last moves, the pile's state in words, the person's seat, the label
// of the red threes' row and the gear's menu.
export const DECOR = {
  turnBanner: rect(186, 518, 636, 540),
  message: rect(186, 546, 636, 584),
  moveLog: rect(640, 380, 818, 584),
  pileNote: rect(336, 298, 632, 352),
  you: rect(2, 366, 52, 486),
  redThrees: rect(4, 170, 64, 190),
  gearMenu: rect(6, 516, 128, 584),
};
