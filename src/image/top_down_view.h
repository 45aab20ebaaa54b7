#pragma once

#include <cstddef>
#include <cstdint>

#include "image/dib_image.h"

namespace tovel::image {

// Top-down addressing of a 24-bit image's pixel bytes: row 0 is the top line
// of the picture. Valid only while the image is alive and not re-created.
// The caller keeps x and y inside the image.
template <typename Byte>
class BasicTopDownView {
public:
    template <typename Image>
    explicit BasicTopDownView(Image& image)
        : width_(image.GetWidth()), height_(image.GetHeight()) {
        if (image.IsValid()) {
            top_ = image.GetRow(height_ - 1);
            step_ = -static_cast<std::ptrdiff_t>(image.GetRowStride());
        }
    }

    // The part of the view from (left, top), width x height pixels, addressed
    // from its own top-left corner. The caller keeps the part inside the view.
    BasicTopDownView Part(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) const {
        BasicTopDownView part(*this);
        part.width_ = width;
        part.height_ = height;
        part.top_ = Pixel(left, top);
        return part;
    }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool Contains(std::int32_t x, std::int32_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    Byte* Row(std::int32_t y) const { return top_ + static_cast<std::ptrdiff_t>(y) * step_; }
    Byte* Pixel(std::int32_t x, std::int32_t y) const { return Row(y) + 3 * static_cast<std::ptrdiff_t>(x); }

private:
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    Byte* top_ = nullptr;
    std::ptrdiff_t step_ = 0;
};

using TopDownView = BasicTopDownView<const std::uint8_t>;
using MutableTopDownView = BasicTopDownView<std::uint8_t>;

}  // namespace tovel::image
