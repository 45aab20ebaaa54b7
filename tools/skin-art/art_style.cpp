/*
 * Loads the two DejaVu font files once per process, builds fonts and blank canvases at a device
 * scale, and sets up the painter that all picture code draws with in logical pixels. `DownArrow`
 * holds the arrow geometry shared by the hint arrow and the icons.
 */
#include "art_style.h"

#include <QFontDatabase>

namespace skinart {

namespace {
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFamily = "DejaVu Sans";
}  // namespace

bool LoadFonts() {
  // The static is initialised once and is thread-safe; a failed load is cached and never retried.
  static const bool loaded = [] {
    bool ok = true;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      // `ok` stands on the right of `&&`, so both files are still tried after one fails.
      ok = QFontDatabase::addApplicationFont(QString(kFontFolder) + file) >= 0 && ok;
    }
    return ok;
  }();
  return loaded;
}

QFont ArtFont(int pixelSize, bool bold) {
  QFont font(kFamily);
  // The painter's scale enlarges the text with everything else, so the size
  // stays in logical pixels.
  font.setPixelSize(pixelSize);
  font.setWeight(bold ? QFont::Bold : QFont::Normal);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QImage OpaqueCanvas(QSize logical, int scale, QColor fill) {
  // For example, a logical 94 x 28 at scale 2 gives a 188 x 56 image.
  QImage image(logical * scale, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

QImage AlphaCanvas(QSize logical, int scale) {
  // Premultiplied alpha; the arrow's `Flatten` reads its pixels in this form.
  QImage image(logical * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

ArtPainter::ArtPainter(QImage& canvas, int scale) : QPainter(&canvas) {
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                 QPainter::SmoothPixmapTransform);
  // Qualified because the parameter `scale` hides the member function; this multiplies every later
  // coordinate by the scale.
  QPainter::scale(scale, scale);
}

QPainterPath DownArrow(double shaftLeft, double shaftRight, double top, double headTop, double headHalfWidth,
                       double tip) {
  // With the hint arrow's values (6, 17, 1, 15, 10.5, 20) the centre is 11.5, the head spans 1 to
  // 22 at y 15, and the tip sits at (11.5, 20).
  const double centre = (shaftLeft + shaftRight) / 2;
  QPainterPath path;
  path.moveTo(shaftLeft, top);
  path.lineTo(shaftRight, top);
  path.lineTo(shaftRight, headTop);
  path.lineTo(centre + headHalfWidth, headTop);
  path.lineTo(centre, tip);
  path.lineTo(centre - headHalfWidth, headTop);
  path.lineTo(shaftLeft, headTop);
  // Closes back to (`shaftLeft`, `top`).
  path.closeSubpath();
  return path;
}

}  // namespace skinart
