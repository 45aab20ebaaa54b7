/*
 * Writes a 14-byte file header and a 40-byte info header, then each pixel's low three bytes with
 * the bottom row first, in rows padded to 4 bytes. Header fields that are not set stay zero, which
 * BMP reads as no compression.
 */
#include "screen/bmp_encode.h"

#include <cstdint>

namespace tovel::screen {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Stores the low `count` bytes of `value` little-endian at `at`; the buffer must already be large
// enough to hold them.
void Put(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

std::vector<unsigned char> EncodeBmp24(const platform::Bitmap& b) {
    if (b.Empty()) return {};
    const auto width = static_cast<std::uint32_t>(b.width);
    const auto height = static_cast<std::uint32_t>(b.height);
    // Width 5 gives (15 + 3) / 4 * 4 = 16 bytes per row.
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    const std::uint32_t size = offset + stride * height;
    std::vector<unsigned char> bytes(size, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, size, 4);
    Put(bytes, 10, offset, 4);
    Put(bytes, 14, kInfoHeaderSize, 4);
    Put(bytes, 18, width, 4);
    Put(bytes, 22, height, 4);
    Put(bytes, 26, 1, 2);   // planes
    Put(bytes, 28, 24, 2);  // bits per pixel
    Put(bytes, 34, stride * height, 4);
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::size_t row = offset + static_cast<std::size_t>(height - 1 - y) * stride;
        for (std::uint32_t x = 0; x < width; ++x) {
            Put(bytes, row + 3 * static_cast<std::size_t>(x), b.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)), 3);
        }
    }
    return bytes;
}

}  // namespace tovel::screen
