/*
 * Draws the application icon and two button icons as transparent images. DrawAppIcon picks one of
 * two drawings by size. At 24 pixels or less it scales a 16-unit grid and paints one upright card.
 * Above that it scales a 256-unit grid and paints two rotated cards and an arrow on a rounded
 * chrome tile. The play and folder icons both go through SmallIcon, which passes a painter on a 16
 * x 16 canvas at the asked scale to a paint function. Each result is returned as ARGB32.
 */
#include "icon_art.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "art_style.h"

namespace skinart {

namespace {

// The app icon is drawn on a 256-unit grid and scaled to the asked size.
// The suit sits off centre by shift so the card in front does not hide it.
void PaintCard(QPainter& p, QPointF pivot, double angle, const QString& suit, QColor ink,
               double shift) {
  // save and restore keep this card's translate and rotate from reaching the next card or the
  // arrow.
  p.save();
  p.translate(pivot);
  p.rotate(angle);
  // The card is centred on the pivot, with corners at plus or minus 46 and 66, so the rotation
  // turns it about its own middle.
  const QRectF card(-46, -66, 92, 132);
  p.setPen(QPen(QColor(0x2b, 0x3a, 0x44), 4));
  QLinearGradient face(0, card.top(), 0, card.bottom());
  face.setColorAt(0, QColor(0xff, 0xff, 0xff));
  face.setColorAt(1, QColor(0xe2, 0xea, 0xee));
  p.setBrush(face);
  p.drawRoundedRect(card, 12, 12);
  p.setPen(ink);
  p.setFont(ArtFont(72, false));
  // The text box moves right by shift and up by half of shift, in the card's rotated frame. The
  // spade card's -22 moves its suit 22 units left and 11 down.
  p.drawText(card.translated(shift, -shift / 2), Qt::AlignCenter, suit);
  p.restore();
}

void PaintIconArrow(QPainter& p) {
  const QPainterPath arrow = DownArrow(166, 204, 18, 64, 47, 116);
  QLinearGradient body(138, 0, 232, 0);
  body.setColorAt(0, QColor(0xff, 0x5a, 0x4a));
  body.setColorAt(1, QColor(0xb0, 0x10, 0x10));
  // The square cap and miter join keep the arrow's corners sharp under the 6-unit outline.
  p.setPen(QPen(colour::alertDeep, 6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.setBrush(body);
  p.drawPath(arrow);
}

// paint draws in 16-unit coordinates. Both the canvas and the painter are given scale, so the same
// drawing serves scale 1 and scale 2.
QImage SmallIcon(int scale, void (*paint)(QPainter&)) {
  QImage canvas = AlphaCanvas(QSize(16, 16), scale);
  ArtPainter p(canvas, scale);
  paint(p);
  // The painter is ended before the converted copy is taken, so all painting is finished in it.
  p.end();
  return canvas.convertToFormat(QImage::Format_ARGB32);
}

void PaintPlay(QPainter& p) {
  QPainterPath play;
  // Half-unit coordinates put the 1-unit outline on pixel centres at scale 1.
  play.moveTo(3.5, 1.5);
  play.lineTo(14, 8);
  play.lineTo(3.5, 14.5);
  play.closeSubpath();
  QLinearGradient body(0, 1, 0, 15);
  body.setColorAt(0, QColor(0xff, 0x6a, 0x58));
  body.setColorAt(1, QColor(0xc0, 0x16, 0x12));
  p.setPen(QPen(colour::alertDeep, 1, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
  p.setBrush(body);
  p.drawPath(play);
}

void PaintFolder(QPainter& p) {
  const QColor rim(0x8a, 0x5a, 0x0c);
  QPainterPath back;
  back.moveTo(1.5, 3.5);
  back.lineTo(5.5, 3.5);
  // The step from (5.5, 3.5) down to (7, 5) forms the folder's tab.
  back.lineTo(7, 5);
  back.lineTo(12.5, 5);
  back.lineTo(12.5, 13.5);
  back.lineTo(1.5, 13.5);
  back.closeSubpath();
  p.setPen(QPen(rim, 1));
  p.setBrush(QColor(0xd9, 0xa4, 0x32));
  p.drawPath(back);
  // The front flap tilts open towards the viewer.
  QPainterPath front;
  // The flap shares the back's bottom edge at 13.5, but its top edge reaches x 15, past the back's
  // right edge at 12.5, which gives the tilt.
  front.moveTo(3.5, 7.5);
  front.lineTo(15, 7.5);
  front.lineTo(12.5, 13.5);
  front.lineTo(1.5, 13.5);
  front.closeSubpath();
  QLinearGradient flap(0, 7.5, 0, 13.5);
  flap.setColorAt(0, QColor(0xff, 0xe2, 0x7a));
  flap.setColorAt(1, QColor(0xf0, 0xba, 0x38));
  // The pen is still the rim colour from the back, so both parts share one outline.
  p.setBrush(flap);
  p.drawPath(front);
}

// At 16 to 24 pixels the fanned cards turn to mush: one upright card with a
// plain heart and a short arrow read better. Drawn on a 16-unit grid.
void PaintSmallAppIcon(QPainter& p) {
  QLinearGradient chrome(0, 0, 0, 16);
  chrome.setColorAt(0, colour::chromeTop.lighter(130));
  chrome.setColorAt(1, colour::chromeBottom);
  p.setPen(QPen(colour::accent, 1));
  p.setBrush(chrome);
  p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  p.setPen(QPen(QColor(0x2b, 0x3a, 0x44), 0.8));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(2.5, 4.5, 8, 9.5), 1.2, 1.2);
  QPainterPath heart;
  // The two cubics mirror each other about x 6.5, the card's centre (2.5 + 8 / 2). They run from
  // the tip at y 12 up to the notch at y 7.8 and back.
  heart.moveTo(6.5, 12);
  heart.cubicTo(3, 9.2, 3.8, 6.2, 6.5, 7.8);
  heart.cubicTo(9.2, 6.2, 10, 9.2, 6.5, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(colour::alert);
  p.drawPath(heart);
  const QPainterPath arrow = DownArrow(11, 14, 1.5, 5, 3, 9);
  p.setPen(QPen(colour::alertDeep, 0.6));
  p.setBrush(QColor(0xe8, 0x22, 0x1c));
  p.drawPath(arrow);
}

}  // namespace

QImage DrawAppIcon(int size) {
  QImage canvas(size, size, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter p(&canvas);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // For example, size 16 scales by 1 and size 24 by 1.5. Size 32 takes the large drawing at 0.125.
  if (size <= 24) {
    p.scale(size / 16.0, size / 16.0);
    PaintSmallAppIcon(p);
    p.end();
    return canvas.convertToFormat(QImage::Format_ARGB32);
  }
  p.scale(size / 256.0, size / 256.0);
  QLinearGradient chrome(0, 8, 0, 248);
  chrome.setColorAt(0, colour::chromeTop.lighter(130));
  chrome.setColorAt(1, colour::chromeBottom);
  p.setPen(QPen(colour::accent, 8));
  p.setBrush(chrome);
  // The 8-unit pen is centred on edges at 10 and 246, so the outline spans 6 to 250 and stays
  // inside the 256 grid.
  p.drawRoundedRect(QRectF(10, 10, 236, 236), 48, 48);
  // The spade card is painted first and the heart card over it, then the arrow over both.
  PaintCard(p, QPointF(96, 150), -16, QStringLiteral("\u2660"), QColor(0x12, 0x1a, 0x20),
            -22);
  PaintCard(p, QPointF(146, 154), 10, QStringLiteral("\u2665"), colour::alert, 0);
  PaintIconArrow(p);
  p.end();
  return canvas.convertToFormat(QImage::Format_ARGB32);
}

QImage DrawPlayIcon(int scale) { return SmallIcon(scale, PaintPlay); }

QImage DrawFolderIcon(int scale) { return SmallIcon(scale, PaintFolder); }

}  // namespace skinart
