/*
 * Reads the BMP headers little-endian at their fixed offsets and rejects any layout other than 24
 * or 32 bits stored plainly or with 32-bit bitfields. It then checks that every pixel row fits in
 * the file and copies each pixel's low three bytes into a top-down, row-major bitmap.
 */
#include "screen/bmp_decode.h"

#include <cstdint>

namespace tovel::screen {

namespace {

// Assembles `bytes` bytes from `at` as a little-endian value, shifting the highest byte in first:
// the bytes 0x12 0x34 read as 0x3412.
std::uint32_t Le(std::span<const unsigned char> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kInfoHeaderMin = 40;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

}  // namespace

std::optional<platform::Bitmap> DecodeBmp(std::span<const unsigned char> file) {
    if (file.size() < kFileHeader + kInfoHeaderMin || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const std::uint32_t pixelOffset = Le(file, 10, 4);
    const std::uint32_t infoSize = Le(file, 14, 4);
    const auto width = static_cast<std::int32_t>(Le(file, 18, 4));
    const auto rawHeight = static_cast<std::int32_t>(Le(file, 22, 4));
    const std::uint32_t bits = Le(file, 28, 2);
    const std::uint32_t compression = Le(file, 30, 4);
    const bool bitfields32 = compression == 3 && bits == 32;  // plain BGRX masks are the usual case
    if (infoSize < kInfoHeaderMin || (bits != 24 && bits != 32) || (compression != 0 && !bitfields32)) return std::nullopt;
    // INT32_MIN is refused because negating it for a top-down height would overflow.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return std::nullopt;
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (static_cast<std::int64_t>(width) * height > kMaxPixels) return std::nullopt;

    const std::size_t bytesPerPixel = bits / 8;
    // Rows are padded to whole 4-byte words: width 5 at 24 bits gives (120 + 31) / 32 * 4 = 16
    // bytes per row.
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    // Dividing the remaining bytes by the stride, rather than multiplying height by stride, keeps
    // this check from overflowing.
    if (pixelOffset > file.size() || (file.size() - pixelOffset) / stride < static_cast<std::size_t>(height)) {
        return std::nullopt;
    }

    platform::Bitmap out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        // Bottom-up files store the last image row first, so output row y comes from stored row
        // height - 1 - y.
        const std::int32_t stored = topDown ? y : height - 1 - y;
        const std::size_t row = pixelOffset + static_cast<std::size_t>(stored) * stride;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(x) * bytesPerPixel;
            out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                Le(file, at, 3);
        }
    }
    return out;
}

}  // namespace tovel::screen
