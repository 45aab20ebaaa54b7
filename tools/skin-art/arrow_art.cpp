#include "arrow_art.h"

#include <QLinearGradient>
#include <QPainterPath>

#include "art_style.h"
#include "skin_layout.h"

namespace skinart {

namespace {

QPainterPath ArrowOutline() {
  QPainterPath path;
  path.moveTo(7.5, 1);
  path.lineTo(15.5, 1);
  path.lineTo(15.5, 10);
  path.lineTo(21.5, 10);
  path.lineTo(11.5, 21.5);
  path.lineTo(1.5, 10);
  path.lineTo(7.5, 10);
  path.closeSubpath();
  return path;
}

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
    body.setColorAt(0, QColor(0xff, 0x5a, 0x4a));
    body.setColorAt(0.5, QColor(0xe8, 0x22, 0x1c));
    body.setColorAt(1, QColor(0xb0, 0x10, 0x10));
    p.setPen(QPen(colour::alertDeep, 1.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(body);
    p.drawPath(outline);
    // A narrow highlight down the shaft's left side.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawRect(QRectF(8.6, 2.2, 1.6, 8.5));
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
