/*
 * Converts images to 24 bits and copies inclusive rectangles out of them. A copy of another depth
 * goes through To24Bit first. It then fills a top-down 24-bit image, and wherever the rectangle
 * extends past the source the pixels are zero.
 */
#include "image/image_region.h"

#include <algorithm>
#include <cstring>

#include "image/top_down_view.h"

namespace tovel::image {

namespace {

// Width and height of an inclusive rectangle, 0 when empty or too large.
std::int32_t Extent(std::int32_t low, std::int32_t high) {
    // The arithmetic is 64-bit. For example, low 5 and high 3 give -1, which becomes 0. Low
    // INT32_MIN and high INT32_MAX give 2^32, which also becomes 0.
    const std::int64_t extent = static_cast<std::int64_t>(high) - low + 1;
    return extent > 0 && extent <= INT32_MAX ? static_cast<std::int32_t>(extent) : 0;
}

}  // namespace

DibImage To24Bit(const DibImage& source) {
    DibImage out;
    // On an invalid source or a failed Create, the default-constructed image is returned.
    if (!source.IsValid() || !out.Create(source.GetWidth(), source.GetHeight(), 24)) return out;
    for (std::int32_t y = 0; y < source.GetHeight(); ++y) {
        std::uint8_t* p = out.GetRow(y);
        for (std::int32_t x = 0; x < source.GetWidth(); ++x, p += 3) {
            const RgbQuad q = source.ReadPixel(x, y);
            p[0] = q.blue;
            p[1] = q.green;
            p[2] = q.red;
        }
    }
    return out;
}

DibImage CopyImageRegion(const DibImage& source, const Rect& rect) {
    DibImage out;
    CopyImageRegionInto(source, rect, out);
    return out;
}

void CopyImageRegionInto(const DibImage& source, const Rect& rect, DibImage& out) {
    const std::int32_t width = Extent(rect.left, rect.right);
    const std::int32_t height = Extent(rect.top, rect.bottom);
    if (!source.IsValid() || width == 0 || height == 0) {
        out.Release();
        return;
    }
    // The copy recurses on a converted temporary, with the same rect and out.
    if (source.GetBpp() != 24) return CopyImageRegionInto(To24Bit(source), rect, out);
    if (!out.ShapeTopDown24(width, height)) return;

    const TopDownView in(source);
    const MutableTopDownView to(out);
    // Columns of the rectangle that the source covers, in output coordinates.
    const std::int64_t firstX = std::max<std::int64_t>(0, -static_cast<std::int64_t>(rect.left));
    const std::int64_t endX = std::min<std::int64_t>(width, static_cast<std::int64_t>(in.Width()) - rect.left);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = to.Row(y);
        // Clearing the whole stride zeroes the columns outside the source as well as the row
        // padding.
        std::memset(row, 0, out.GetRowStride());
        const std::int64_t sourceY = static_cast<std::int64_t>(rect.top) + y;
        // firstX >= endX happens when the rectangle lies wholly left or right of the source.
        if (sourceY < 0 || sourceY >= in.Height() || firstX >= endX) continue;
        const std::uint8_t* from = in.Pixel(static_cast<std::int32_t>(rect.left + firstX), static_cast<std::int32_t>(sourceY));
        std::memcpy(row + 3 * firstX, from, static_cast<std::size_t>(3 * (endX - firstX)));
    }
}

}  // namespace tovel::image
