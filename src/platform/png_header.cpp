#include "platform/png_header.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "platform/bitmap.h"

namespace tovel::platform::png {
namespace {

constexpr std::array<std::uint8_t, kSignatureBytes> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kLargestSide = 0x7FFFFFFFu;

// Deflate codes at most 258 bytes in two bits.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

bool ValidDepth(std::uint8_t colourType, std::uint8_t depth) {
    switch (colourType) {
        case kGrey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case kPalette: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case kRgb:
        case kGreyAlpha:
        case kRgba: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Filtered bytes of a pass of `width` x `height` pixels.
std::uint64_t PassBytes(const Header& h, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) return 0;
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(Channels(h.colourType)) * h.bitDepth;
    return height * (1 + (width * bitsPerPixel + 7) / 8);
}

// Pixels of one side in an Adam7 pass that starts at `first` and takes every `step`th.
std::uint64_t PassSide(std::uint32_t side, std::uint32_t first, std::uint32_t step) {
    return side > first ? (std::uint64_t{side} - first + step - 1) / step : 0;
}

}  // namespace

std::uint32_t BigEndian(std::span<const std::uint8_t, 4> b) {
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

std::uint32_t ChunkCrc(std::span<const std::uint8_t> typeAndData) {
    // Chunks are at most 2^31 - 1 bytes, so one call of zlib's 32-bit length takes any.
    return static_cast<std::uint32_t>(crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size())));
}

std::optional<Header> ParseStart(std::span<const std::uint8_t> start, std::string& error) {
    if (start.size() < kSignatureBytes || !std::equal(kSignature.begin(), kSignature.end(), start.begin())) {
        error = "not a PNG file";
        return std::nullopt;
    }
    if (start.size() < kStartBytes) {
        error = "file ends early";
        return std::nullopt;
    }
    const auto chunk = start.subspan<kSignatureBytes, kStartBytes - kSignatureBytes>();
    const auto typeAndData = chunk.subspan<4, 17>();
    if (BigEndian(chunk.first<4>()) != 13 || !std::equal(typeAndData.begin(), typeAndData.begin() + 4, "IHDR")) {
        error = "the file does not start with its header";
        return std::nullopt;
    }
    if (ChunkCrc(typeAndData) != BigEndian(chunk.last<4>())) {
        error = "IHDR: CRC error";
        return std::nullopt;
    }
    const auto data = typeAndData.subspan<4>();
    Header h;
    h.width = BigEndian(data.subspan<0, 4>());
    h.height = BigEndian(data.subspan<4, 4>());
    h.bitDepth = data[8];
    h.colourType = data[9];
    h.interlaced = data[12] == 1;
    if (h.width == 0 || h.height == 0 || h.width > kLargestSide || h.height > kLargestSide) {
        error = "IHDR: invalid size " + std::to_string(h.width) + " x " + std::to_string(h.height);
        return std::nullopt;
    }
    if (!ValidDepth(h.colourType, h.bitDepth) || data[10] != 0 || data[11] != 0 || data[12] > 1) {
        error = "IHDR: invalid layout (colour type " + std::to_string(h.colourType) + ", " +
                std::to_string(h.bitDepth) + " bits, methods " + std::to_string(data[10]) + " " +
                std::to_string(data[11]) + " " + std::to_string(data[12]) + ")";
        return std::nullopt;
    }
    return h;
}

int Channels(std::uint8_t colourType) {
    switch (colourType) {
        case kRgb: return 3;
        case kGreyAlpha: return 2;
        case kRgba: return 4;
        default: return 1;
    }
}

std::uint64_t ImageDataBytes(const Header& h) {
    if (!h.interlaced) return PassBytes(h, h.width, h.height);
    struct Pass {
        std::uint32_t x, y, dx, dy;
    };
    static constexpr std::array<Pass, 7> kAdam7 = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    std::uint64_t total = 0;
    for (const Pass& p : kAdam7) total += PassBytes(h, PassSide(h.width, p.x, p.dx), PassSide(h.height, p.y, p.dy));
    return total;
}

std::string SizeRefusal(const Header& h, std::optional<std::uint64_t> sourceBytes) {
    const std::string size = std::to_string(h.width) + " x " + std::to_string(h.height);
    if (!FitsImage(h.width, h.height)) return "the image is " + size + " pixels, more than an image can hold";
    // The least image data any PNG of this size holds is without interlacing,
    // which only adds bytes.
    const std::uint64_t least = PassBytes(h, h.width, h.height);
    if (sourceBytes && least / kMaxDeflateRatio > *sourceBytes) {
        return std::to_string(*sourceBytes) + " bytes cannot hold an image of " + size + " pixels";
    }
    return {};
}

}  // namespace tovel::platform::png
