/*
 * Draws a rectangle's outline as two horizontal and two vertical lines, each clipped to the image.
 * The helpers take top-down coordinates and turn y into the stored row as height - 1 - y before
 * each WritePixel.
 */
#include "image/draw_outline.h"

#include <algorithm>

namespace tovel::image {

namespace {

// Clipping first keeps the loops short for rectangles far larger than the image.
void HorizontalLine(DibImage& image, std::int64_t left, std::int64_t right, std::int64_t y, Colour pen) {
    const std::int64_t height = image.GetHeight();
    if (y < 0 || y >= height) return;
    // std::min and std::max accept the ends in either order. For example, left 5 and right -3 on a
    // 4-wide image give from 0 and to 3.
    const std::int64_t from = std::max<std::int64_t>(std::min(left, right), 0);
    const std::int64_t to = std::min<std::int64_t>(std::max(left, right), image.GetWidth() - 1);
    for (std::int64_t x = from; x <= to; ++x) {
        image.WritePixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(height - 1 - y), pen);
    }
}

void VerticalLine(DibImage& image, std::int64_t x, std::int64_t top, std::int64_t bottom, Colour pen) {
    const std::int64_t height = image.GetHeight();
    // A column outside the image draws nothing. The horizontal helper makes the same check on its
    // row.
    if (x < 0 || x >= image.GetWidth()) return;
    const std::int64_t from = std::max<std::int64_t>(std::min(top, bottom), 0);
    const std::int64_t to = std::min<std::int64_t>(std::max(top, bottom), height - 1);
    for (std::int64_t y = from; y <= to; ++y) {
        image.WritePixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(height - 1 - y), pen);
    }
}

}  // namespace

// Corner pixels are written twice, once by a horizontal and once by a vertical line. A rect with
// equal sides still draws its single row or column.
void DrawOutline(DibImage& image, const Rect& rect, Colour pen) {
    if (!image.IsValid()) return;
    HorizontalLine(image, rect.left, rect.right, rect.top, pen);
    VerticalLine(image, rect.right, rect.top, rect.bottom, pen);
    HorizontalLine(image, rect.left, rect.right, rect.bottom, pen);
    VerticalLine(image, rect.left, rect.top, rect.bottom, pen);
}

}  // namespace tovel::image
