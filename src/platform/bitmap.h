#pragma once

#include <cstdint>
#include <vector>

namespace tovel::platform {

// The form in which a screen capture arrives from the platform and in which
// reference images are handed around before they become images of our own:
// rows top-down, one 32-bit word per pixel laid out in memory as
// blue, green, red, unused (0x00RRGGBB read as a little-endian word).
struct Bitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint32_t> pixels;  // width * height words, row after row

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

}  // namespace tovel::platform
