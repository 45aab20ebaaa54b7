#pragma once
// Shared look of every picture: the colour scheme, the bundled font and the
// canvas helpers. All geometry is written in logical pixels of the 1x skin;
// a canvas made with a scale > 1 draws the same picture at that many device
// pixels per logical pixel.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace skinart {

namespace colour {
inline const QColor chromeTop{0x1b, 0x3d, 0x52};
inline const QColor chromeBottom{0x0c, 0x20, 0x2d};
inline const QColor accent{0x5f, 0xc8, 0xdc};
inline const QColor accentDeep{0x1f, 0x6f, 0x86};
inline const QColor ink{0x0f, 0x3a, 0x4b};
inline const QColor feltCentre{0x2a, 0x84, 0x58};
inline const QColor feltEdge{0x13, 0x45, 0x2c};
inline const QColor well{0x08, 0x16, 0x1f};
inline const QColor alert{0xc8, 0x2a, 0x2a};
inline const QColor alertDeep{0x7a, 0x10, 0x10};
}  // namespace colour

// Loads the DejaVu faces from the system font folder once per process.
// Returns false when the fonts are missing; text would then fall back to
// whatever the platform has and the output would not be reproducible.
bool LoadFonts();

// DejaVu Sans at a whole pixel size (logical pixels), bold or regular.
QFont ArtFont(int pixelSize, bool bold);

// An opaque canvas (RGB32, 24-bit content) of the logical size times scale,
// filled with one colour.
QImage OpaqueCanvas(QSize logical, int scale, QColor fill);
// A fully transparent ARGB canvas of the logical size times scale.
QImage AlphaCanvas(QSize logical, int scale);

// The skin's arrow pointing down, as the hint display, the app icon and
// its small form all draw it: a shaft from `top` down to `headTop`, between
// `shaftLeft` and `shaftRight`, then a head `headHalfWidth` either side of
// the shaft's centre, narrowing to the tip at `tip`.
QPainterPath DownArrow(double shaftLeft, double shaftRight, double top, double headTop, double headHalfWidth,
                       double tip);

// A painter over a canvas with antialiasing on and the scale applied, so
// callers draw in logical pixels.
class ArtPainter : public QPainter {
 public:
  ArtPainter(QImage& canvas, int scale);
};

}  // namespace skinart
