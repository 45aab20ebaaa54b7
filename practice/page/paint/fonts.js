// The only fonts the page uses: DejaVu, which the setup script installs. Named
// explicitly so that no other installed font can stand in.
export const SANS = '"DejaVu Sans"';
export const SERIF = '"DejaVu Serif"';
export const font = (size, { bold = false, family = SANS } = {}) => `${bold ? 'bold ' : ''}${size}px ${family}`;

export const FONT_SAMPLES = [font(13, { bold: true }), font(11), font(16, { bold: true, family: SERIF })];

// Canvas text waits for nothing: make sure the faces are loaded first.
export async function loadFonts(doc) {
  await Promise.all(FONT_SAMPLES.map((f) => doc.fonts.load(f, 'AQK10\u2605\u2660\u2665')));
}
