#pragma once

#include <QImage>
#include <QSize>

class QPainter;

namespace tovel::ui {

// A picture that draws with pure white (0xFFFFFF) as its transparent colour:
// where the picture is exactly white the destination stays as it was, every
// other pixel (near-white included) is copied. Only the picture's colour
// decides; any alpha channel it carries is ignored, as the skin pictures are
// plain 24-bit images.
class CTransBmp {
public:
    CTransBmp() = default;
    explicit CTransBmp(const QImage& picture);
    explicit CTransBmp(QImage&& picture);

    // A picture already masked: Format_ARGB32_Premultiplied, white pixels
    // fully transparent (0) and every other pixel opaque. For a caller that
    // builds it in the same pass as it reads its pixels.
    static CTransBmp FromMasked(QImage masked);
    // Whether a pixel is the transparent colour, and what a masked picture
    // holds for it.
    static QRgb MaskedPixel(QRgb colour) { return (colour & 0xFFFFFFu) == 0xFFFFFFu ? 0u : (colour | 0xFF000000u); }

    bool IsNull() const { return masked_.isNull(); }
    // The masked picture itself (Format_ARGB32_Premultiplied), which Draw
    // draws as it is.
    const QImage& Image() const { return masked_; }
    QSize Size() const { return masked_.size(); }

    // Draws at the picture's own size with its top-left corner at (x, y).
    void Draw(QPainter& painter, int x, int y) const;
    // Draws the picture stretched to width x height, smoothly filtered; the
    // transparent parts stretch with it.
    void DrawStretched(QPainter& painter, int x, int y, int width, int height) const;

    // A one-bit image of the picture's size: 1 where the picture is pure
    // white, 0 elsewhere.
    QImage CreateMask() const;

private:
    // The picture with white turned fully transparent, built once: the
    // picture never changes, so there is no need to remake a mask per draw.
    QImage masked_;
};

}  // namespace tovel::ui
