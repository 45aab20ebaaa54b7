#include "ui/trans_bitmap.h"

#include <QPainter>
#include <utility>

namespace tovel::ui {
namespace {

}  // namespace

CTransBmp::CTransBmp(const QImage& picture) : CTransBmp(QImage(picture)) {}

// The masking is done in the picture's own pixels where it already has 32
// bits per pixel and is not shared.
CTransBmp::CTransBmp(QImage&& picture) {
    if (picture.isNull()) return;
    masked_ = picture.format() == QImage::Format_RGB32 ? std::move(picture)
                                                       : picture.convertToFormat(QImage::Format_RGB32);
    masked_.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = masked_.width();
    for (int y = 0; y < masked_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked_.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = MaskedPixel(line[x]);
    }
}

CTransBmp CTransBmp::FromMasked(QImage masked) {
    CTransBmp bitmap;
    if (!masked.isNull() && masked.format() == QImage::Format_ARGB32_Premultiplied) bitmap.masked_ = std::move(masked);
    return bitmap;
}

void CTransBmp::Draw(QPainter& painter, int x, int y) const {
    if (IsNull()) return;
    painter.drawImage(QPoint(x, y), masked_);
}

void CTransBmp::DrawStretched(QPainter& painter, int x, int y, int width, int height) const {
    if (IsNull() || width <= 0 || height <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRect(x, y, width, height), masked_);
    painter.restore();
}

QImage CTransBmp::CreateMask() const {
    if (IsNull()) return {};
    // Index 1 is "transparent" (white in the picture); the colour table only
    // matters to someone who looks at the mask.
    QImage mask(masked_.size(), QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < masked_.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(masked_.constScanLine(y));
        for (int x = 0; x < masked_.width(); ++x) mask.setPixel(x, y, qAlpha(in[x]) == 0 ? 1 : 0);
    }
    return mask;
}

}  // namespace tovel::ui
