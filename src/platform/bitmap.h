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

// One pixel of a Bitmap: 0x00RRGGBB, red in the third byte, so that in
// memory the word reads blue, green, red, unused, as a 32-bit DIB and an
// XImage of the usual visual lay it out. image::Colour keeps the opposite
// order (0x00BBGGRR): build each from its channels, never one from the
// other's number.
using PixelWord = std::uint32_t;

constexpr PixelWord MakePixelWord(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return PixelWord{red} << 16 | PixelWord{green} << 8 | PixelWord{blue};
}

// The form in which a screen capture arrives from the platform and in which
// reference images are handed around before they become images of our own:
// rows top-down, one PixelWord per pixel.
struct Bitmap {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<PixelWord> pixels;  // width * height words, row after row

    bool Empty() const { return width <= 0 || height <= 0; }
    PixelWord At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

}  // namespace tovel::platform
