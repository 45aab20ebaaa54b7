/*
 * Builds a 640 x 480 contact sheet on a grey ground for checking the skin pictures by eye.
 * DrawDialog composes one dialog from the background, the four buttons at layout::kButtons, the
 * masked arrow and sample texts. It is called once expanded and once collapsed. The collapsed copy
 * crops kCollapsedOffset rows off the top and moves the buttons up by the same amount. Below the
 * two dialogs a grid shows each button look in four states, then the arrow, the play and folder
 * icons, and the app icon at five sizes.
 */
#include "preview.h"

#include "arrow_art.h"
#include "art_style.h"
#include "background_art.h"
#include "button_art.h"
#include "icon_art.h"
#include "skin_layout.h"

namespace skinart {

namespace {

// Dialog slot i and grid row i both read this table. Expand (index 5) replaces slot 3 only in the
// collapsed dialog, and Stop appears only in the grid.
const ButtonLook kLooks[] = {
    {QStringLiteral("Show Hint"), ButtonGlyph::Eye},
    {QStringLiteral("Play Hint"), ButtonGlyph::Play},
    {QStringLiteral("Autoplay"), ButtonGlyph::FastForward},
    {QStringLiteral("Collapse"), ButtonGlyph::ChevronUp},
    {QStringLiteral("Stop"), ButtonGlyph::Stop},
    {QStringLiteral("Expand"), ButtonGlyph::ChevronDown},
};

// White where the picture is exact white: what the display's masked copy does.
void DrawMasked(QPainter& p, QPoint at, const QImage& picture) {
  // The conversion gives 32-bit pixels that can be read as QRgb. Any pixel whose RGB is exactly
  // FFFFFF, whatever its alpha, becomes 0 (transparent), so the display beneath shows through
  // there.
  QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < masked.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(masked.scanLine(y));
    for (int x = 0; x < masked.width(); ++x) {
      if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu) row[x] = 0;
    }
  }
  p.drawImage(at, masked);
}

void DrawFields(QPainter& p, int height, bool expanded) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(13);
  p.setFont(font);
  const int w = layout::kBackground.width();
  p.setPen(Qt::white);
  // The white fields are placed from the bottom of the cropped height, so they sit on the bar in
  // both layouts: row 306 expanded (328 - 22), row 74 collapsed (96 - 22).
  p.drawText(QRect(9, height - 22, w - 84, 17), Qt::AlignLeft | Qt::AlignTop, "Monitoring game...");
  p.drawText(QRect(w - 59, height - 22, 59, 15), Qt::AlignLeft | Qt::AlignTop, "00:12:41");
  // The black statistics fields lie above the collapse line, at rows 190 and 208 when expanded, so
  // the collapsed dialog has none.
  if (!expanded) return;
  p.setPen(Qt::black);
  p.drawText(QRect(w - 218, height - 138, 102, 13), Qt::AlignLeft | Qt::AlignTop, "Games: 12");
  p.drawText(QRect(w - 218, height - 120, 102, 15), Qt::AlignLeft | Qt::AlignTop, "Wins: 7");
}

void DrawDialog(QPainter& p, QPoint at, const QImage& background, bool expanded) {
  const int offset = expanded ? 0 : layout::kCollapsedOffset;
  const int height = layout::kBackground.height() - offset;
  p.save();
  p.translate(at);
  // The source rectangle starts at row offset, so the collapsed dialog shows background rows 232
  // to 327.
  p.drawImage(QPoint(0, 0), background, QRect(0, offset, background.width(), height));
  for (int i = 0; i < 4; ++i) {
    // For example, Collapse at (118, 267) moves to (118, 35) in the collapsed dialog.
    const QRect place = layout::kButtons[i].translated(0, -offset);
    const ButtonState state = i == 0 ? (expanded ? ButtonState::Hover : ButtonState::Disabled)
                                     : ButtonState::Normal;
    const ButtonLook& look = i == 3 && !expanded ? kLooks[5] : kLooks[i];
    p.drawImage(place.topLeft(), DrawButton(look, state, 1));
  }
  // Only the expanded dialog shows the display, so only it gets the arrow.
  if (expanded) DrawMasked(p, QPoint(120 - 12, 90 - 12), DrawArrow(1));
  DrawFields(p, height, expanded);
  p.restore();
}

}  // namespace

QImage DrawPreview() {
  QImage sheet(640, 480, QImage::Format_RGB32);
  sheet.fill(QColor(0x80, 0x80, 0x80));
  QPainter p(&sheet);
  const QImage background = DrawBackground(1);
  DrawDialog(p, QPoint(10, 10), background, true);
  // 247 is 10 + 227 + 10: the first dialog's width plus a 10-pixel margin on each side.
  DrawDialog(p, QPoint(247, 10), background, false);
  const ButtonState states[] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Pressed,
                                ButtonState::Disabled};
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 4; ++col) {
      // The steps are 98 = 94 + 4 and 32 = 28 + 4, so the six rows run from y 120 to 308.
      p.drawImage(QPoint(247 + col * 98, 120 + row * 32), DrawButton(kLooks[row], states[col], 1));
    }
  }
  p.drawImage(QPoint(10, 350), DrawArrow(1));
  p.drawImage(QPoint(40, 350), DrawPlayIcon(1));
  p.drawImage(QPoint(60, 350), DrawFolderIcon(1));
  int x = 90;
  for (int size : {16, 32, 48, 64, 128}) {
    p.drawImage(QPoint(x, 345), DrawAppIcon(size));
    // The icons land at x 90, 114, 154, 210 and 282. The 128-pixel one ends at x 410 and y 473,
    // inside the sheet.
    x += size + 8;
  }
  p.end();
  return sheet;
}

}  // namespace skinart
