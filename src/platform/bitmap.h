#pragma once

#include <cstdint>
#include <vector>

namespace tovel::platform {

// Our images hold at most this many bytes of pixel rows, at 24 bits a pixel
// with each row padded to whole 32-bit words. Nothing larger can ever be
// read, so nothing larger is loaded: a nonsense size fails at once instead of
// exhausting memory.
inline constexpr std::int64_t kMaxImageBytes = std::int64_t{1} << 28;

// Bytes of one row of `width` pixels of `bitsPerPixel` each, padded to 4.
constexpr std::int64_t PaddedRowBytes(std::int64_t width, std::int64_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// Whether a picture of this size fits in one of our images.
constexpr bool FitsImage(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && PaddedRowBytes(width, 24) <= kMaxImageBytes / height;
}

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
