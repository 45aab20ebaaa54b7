#include "arrow_art.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "art_style.h"
#include "skin_layout.h"

namespace skinart {

namespace {

// The marked point is the picture's (12, 12), the centre of the card whose
// rank the hint display writes there. The arrow is hollow: its inside is
// white, drawn transparent, so the rank shows through it, and the tip stops
// 8 pixels below the point, clear of the cards' labels in the row below.
QPainterPath ArrowOutline() { return DownArrow(6, 17, 1, 15, 10.5, 20); }

constexpr double kRimWidth = 2.2;

// Below this coverage an edge pixel counts as outside and turns white.
constexpr int kMinCoverage = 90;
// Edge pixels are finished against a dark shade rather than white, so the
// arrow keeps a dark rim instead of a pink halo on the felt.
const QColor kEdgeGround(0x3a, 0x0c, 0x0c);
constexpr QRgb kWhite = 0xFFFFFFu;

QRgb Flatten(QRgb premultiplied) {
  const int a = qAlpha(premultiplied);
  if (a < kMinCoverage) return 0xFF000000u | kWhite;
  const auto mix = [a](int channel, int ground) { return channel + (255 - a) * ground / 255; };
  QRgb out = qRgb(mix(qRed(premultiplied), kEdgeGround.red()),
                  mix(qGreen(premultiplied), kEdgeGround.green()),
                  mix(qBlue(premultiplied), kEdgeGround.blue()));
  if ((out & 0xFFFFFFu) == kWhite) out = qRgb(0xFE, 0xFE, 0xFE);
  return out;
}

}  // namespace

QImage DrawArrow(int scale) {
  QImage shape = AlphaCanvas(layout::kArrow, scale);
  {
    ArtPainter p(shape, scale);
    const QPainterPath outline = ArrowOutline();
    QLinearGradient body(0, 0, layout::kArrow.width(), 0);
    body.setColorAt(0, QColor(0xff, 0x3a, 0x2a));
    body.setColorAt(0.5, QColor(0xe8, 0x1a, 0x14));
    body.setColorAt(1, QColor(0xc0, 0x10, 0x10));
    p.setPen(QPen(QBrush(body), kRimWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
  }
  QImage flat(shape.size(), QImage::Format_RGB32);
  for (int y = 0; y < shape.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(shape.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(flat.scanLine(y));
    for (int x = 0; x < shape.width(); ++x) out[x] = Flatten(in[x]);
  }
  return flat;
}

}  // namespace skinart
