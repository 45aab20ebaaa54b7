/*
 * Draws one button picture for a given caption, glyph and state. `ColoursFor` picks a colour set
 * for the state. `PaintPlate` draws the gradient plate and an optional sheen from that set.
 * `PaintGlyph` draws the glyph in a 12 x 12 box. `DrawButton` puts these together: it centres the
 * glyph and the caption as one group, and when the button is pressed it shifts both down and right
 * by one pixel. The canvas starts filled with the well colour, so the rounded corners blend into
 * the background.
 */
#include "button_art.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "art_style.h"
#include "skin_layout.h"

namespace skinart {

namespace {

struct PlateColours {
  QColor top, middle, bottom, border, text, glyph;
  // When `gloss` is 0, `PaintPlate` skips the sheen entirely.
  int gloss;  // alpha of the white sheen over the upper half
};

// `Normal` breaks out of the switch to the shared return at the end, so a value not listed also
// gets the normal colours.
PlateColours ColoursFor(ButtonState state) {
  switch (state) {
    case ButtonState::Hover:
      return {QColor(0xf6, 0xfe, 0xff), QColor(0xd4, 0xf5, 0xfc), QColor(0xa8, 0xe6, 0xf3),
              colour::accent, QColor(0x07, 0x2b, 0x39), colour::accentDeep, 150};
    case ButtonState::Pressed:
      // In the pressed set the gradient runs dark at the top and light at the bottom, the reverse
      // of the others, and there is no gloss, so the plate looks pushed in.
      return {QColor(0x7c, 0xb8, 0xc8), QColor(0x95, 0xcd, 0xdb), QColor(0xb2, 0xdf, 0xea),
              QColor(0x25, 0x5f, 0x70), QColor(0x06, 0x24, 0x30), QColor(0x14, 0x53, 0x66), 0};
    case ButtonState::Disabled:
      return {QColor(0xdf, 0xe3, 0xe4), QColor(0xcf, 0xd4, 0xd6), QColor(0xb9, 0xbf, 0xc2),
              QColor(0x7e, 0x88, 0x8c), QColor(0x86, 0x8f, 0x93), QColor(0x97, 0x9f, 0xa3), 60};
    case ButtonState::Normal:
      break;
  }
  return {QColor(0xe4, 0xf7, 0xfb), QColor(0xbd, 0xe8, 0xf1), QColor(0x8f, 0xcf, 0xde),
          QColor(0x3f, 0x81, 0x96), colour::ink, colour::accentDeep, 110};
}

// The plate is laid on half-pixel edges, so its 1-pixel border falls on whole pixels.
void PaintPlate(QPainter& p, const QRectF& plate, const PlateColours& c) {
  QLinearGradient body(0, plate.top(), 0, plate.bottom());
  body.setColorAt(0, c.top);
  body.setColorAt(0.5, c.middle);
  body.setColorAt(1, c.bottom);
  p.setPen(QPen(c.border, 1));
  p.setBrush(body);
  p.drawRoundedRect(plate, 5, 5);
  if (c.gloss > 0) {
    const QRectF upper(plate.left() + 1.5, plate.top() + 1.5, plate.width() - 3,
                       plate.height() / 2 - 1.5);
    QLinearGradient sheen(0, upper.top(), 0, upper.bottom());
    sheen.setColorAt(0, QColor(255, 255, 255, c.gloss));
    // The sheen fades to a quarter of its start alpha; normal 110 ends at 27.
    sheen.setColorAt(1, QColor(255, 255, 255, c.gloss / 4));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawRoundedRect(upper, 3.5, 3.5);
  }
}

// A triangle pointing right: its apex is at the right edge, half-way down.
QPainterPath Triangle(double x, double y, double w, double h) {
  QPainterPath path;
  path.moveTo(x, y);
  path.lineTo(x + w, y + h / 2);
  path.lineTo(x, y + h);
  path.closeSubpath();
  return path;
}

// Glyphs live in a 12 x 12 box whose top-left corner is (x, y).
void PaintGlyph(QPainter& p, ButtonGlyph glyph, double x, double y, const PlateColours& c,
                bool disabled) {
  p.setPen(Qt::NoPen);
  p.setBrush(c.glyph);
  switch (glyph) {
    case ButtonGlyph::FastForward:
      // Two 6-wide triangles side by side fill the 12-wide box.
      p.drawPath(Triangle(x, y + 1, 6, 10));
      p.drawPath(Triangle(x + 6, y + 1, 6, 10));
      break;
    case ButtonGlyph::Stop:
      // Red only when enabled; a disabled stop takes the same grey as every other glyph.
      p.setBrush(disabled ? c.glyph : colour::alert);
      p.setPen(QPen(disabled ? c.glyph : colour::alertDeep, 1));
      p.drawRoundedRect(QRectF(x + 1.5, y + 1.5, 9, 9), 2, 2);
      break;
    case ButtonGlyph::Play:
      p.drawPath(Triangle(x + 2, y + 1, 9, 10));
      break;
    case ButtonGlyph::Eye: {
      QPainterPath lid;
      lid.moveTo(x, y + 6);
      // Two quadratic curves meet at the box's left and right middles, bulging above and below to
      // form the eye's outline.
      lid.quadTo(x + 6, y - 1, x + 12, y + 6);
      lid.quadTo(x + 6, y + 13, x, y + 6);
      p.setPen(QPen(c.glyph, 1.4));
      p.setBrush(Qt::NoBrush);
      p.drawPath(lid);
      p.setPen(Qt::NoPen);
      p.setBrush(c.glyph);
      p.drawEllipse(QPointF(x + 6, y + 6), 2.4, 2.4);
      break;
    }
    case ButtonGlyph::ChevronUp:
    case ButtonGlyph::ChevronDown: {
      const bool up = glyph == ButtonGlyph::ChevronUp;
      // Up: the tip is at 2.5 and the base at 8.5 from the top. Down swaps these to 9.5 and 3.5.
      const double tip = up ? y + 2.5 : y + 9.5;
      const double base = up ? y + 8.5 : y + 3.5;
      QPainterPath chevron;
      chevron.moveTo(x + 1.5, base);
      chevron.lineTo(x + 6, tip);
      chevron.lineTo(x + 10.5, base);
      p.setPen(QPen(c.glyph, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.setBrush(Qt::NoBrush);
      p.drawPath(chevron);
      break;
    }
  }
}

}  // namespace

QImage DrawButton(const ButtonLook& look, ButtonState state, int scale) {
  // The well colour fills the corners that the rounded plate leaves uncovered.
  QImage canvas = OpaqueCanvas(layout::kButton, scale, colour::well);
  ArtPainter p(canvas, scale);
  const PlateColours c = ColoursFor(state);
  const bool pressed = state == ButtonState::Pressed;
  const QRectF plate(0.5, 0.5, layout::kButton.width() - 1, layout::kButton.height() - 1);
  PaintPlate(p, plate, c);
  if (state == ButtonState::Hover) {
    // A soft inner ring of the accent colour: the lit look.
    p.setPen(QPen(QColor(0x5f, 0xc8, 0xdc, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), 4, 4);
  }
  const double sink = pressed ? 1 : 0;

  QFont font = ArtFont(12, true);
  p.setFont(font);
  const QFontMetricsF metrics(font);
  // The caption's width sets where the group starts.
  const double textWidth = metrics.horizontalAdvance(look.caption);
  const double gap = 6;
  const double glyphSize = 12;
  // For example, a caption 60 wide gives (94 - 78) / 2 = 8, so the glyph starts at x 8.
  const double left = (layout::kButton.width() - (glyphSize + gap + textWidth)) / 2;
  // With the 28-high button, y 8 centres the 12-high glyph box.
  PaintGlyph(p, look.glyph, left + sink, 8 + sink, c, state == ButtonState::Disabled);

  const QRectF textBox(left + glyphSize + gap + sink, sink, textWidth + 2, layout::kButton.height());
  if (state != ButtonState::Disabled) {
    // An engraved highlight under the caption.
    p.setPen(QColor(255, 255, 255, pressed ? 60 : 150));
    // The same text, one pixel lower and drawn first, shows only as a light lower edge once the
    // caption is painted over it.
    p.drawText(textBox.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, look.caption);
  }
  p.setPen(c.text);
  p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, look.caption);
  return canvas;
}

}  // namespace skinart
