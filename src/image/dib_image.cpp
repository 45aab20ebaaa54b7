/*
 * Implements DibImage as one heap block that holds the header, a palette of zeroed entries and
 * bottom-up rows padded to 4 bytes. Create sizes and lays out the block. ShapeTopDown24 and
 * PackTopDownRow fill a 24-bit image from top-down 0x00RRGGBB words, and FromBitmapHandle runs
 * both. ReadPixel and WritePixel turn coordinates into byte offsets, going through palette indices
 * below 24 bits. NearestIndex caches its last answer, and SetPaletteColour or a reshape marks that
 * cache stale. Pixel access needs a prior successful Create or ShapeTopDown24.
 */
#include "image/dib_image.h"

#include "image/pixel_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>


namespace tovel::image {

namespace {

// The bit count actually stored and how many palette entries that depth carries.
struct Depth {
    std::uint16_t bits;
    std::uint32_t paletteEntries;
};

// Rounds the request up to a supported depth: 3 gives {4, 16}; 0 or a negative gives 1 bit; 16 or
// 32 both give 24 bits with no palette.
Depth DepthFor(std::int32_t bitsPerPixel) {
    if (bitsPerPixel <= 1) return {1, 2};
    if (bitsPerPixel <= 4) return {4, 16};
    if (bitsPerPixel <= 8) return {8, 256};
    return {24, 0};
}

constexpr std::size_t kHeaderBytes = sizeof(BitmapInfoHeader);

}  // namespace

DibImage::DibImage(std::int32_t imageType) : imageType_(imageType) {}

DibImage::~DibImage() = default;

// Members start at their defaults and operator= then takes other's block, so other is left empty.
DibImage::DibImage(DibImage&& other) noexcept { *this = std::move(other); }

DibImage& DibImage::operator=(DibImage&& other) noexcept {
    if (this != &other) {
        block_ = std::move(other.block_);
        blockSize_ = std::exchange(other.blockSize_, 0);
        header_ = std::exchange(other.header_, BitmapInfoHeader{});
        rowStride_ = std::exchange(other.rowStride_, 0);
        imageType_ = other.imageType_;
        backgroundIndex_ = other.backgroundIndex_;
        backgroundColour_ = other.backgroundColour_;
        cachedColour_ = other.cachedColour_;
        cachedIndex_ = other.cachedIndex_;
        // Other no longer has a block, so its cached palette index must not be reused.
        cacheValid_ = std::exchange(other.cacheValid_, false);
    }
    return *this;
}

// Only the block, its layout and the cache are cleared; imageType_ and the background fields
// survive.
bool DibImage::Release() {
    block_.reset();
    blockSize_ = 0;
    header_ = BitmapInfoHeader{};
    rowStride_ = 0;
    cacheValid_ = false;
    return true;
}

std::uint8_t* DibImage::Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                               std::int32_t imageType) {
    Release();
    // A negative size would mean a top-down or mirrored layout this class
    // does not support, so it fails like a zero size.
    if (width <= 0 || height <= 0) return nullptr;
    const Depth depth = DepthFor(bitsPerPixel);
    const std::int64_t stride = platform::PaddedRowBytes(width, depth.bits);
    // Dividing instead of multiplying tests stride * height > kMaxImageBytes without computing the
    // product first.
    if (stride > kMaxImageBytes / height) return nullptr;  // also keeps the product below from overflowing
    const std::int64_t imageBytes = stride * height;

    // Worked case: 8 bits, 10 x 2 gives a stride of 12 (10 bytes padded to 4), so total = 40 +
    // 1024 + 24 = 1088 bytes.
    const std::size_t total = kHeaderBytes + 4 * depth.paletteEntries + static_cast<std::size_t>(imageBytes);
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[total]);
    if (!block) return nullptr;

    BitmapInfoHeader header;
    header.size = static_cast<std::uint32_t>(kHeaderBytes);
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = depth.bits;
    header.compression = 0;
    header.sizeImage = static_cast<std::uint32_t>(imageBytes);
    header.xPelsPerMeter = kResolution;
    header.yPelsPerMeter = kResolution;
    header.clrUsed = depth.paletteEntries;
    header.clrImportant = 0;

    std::memcpy(block.get(), &header, kHeaderBytes);
    // Every palette entry starts black. The pixel bytes after the palette are not initialised.
    std::memset(block.get() + kHeaderBytes, 0, 4 * depth.paletteEntries);

    // Members change only after every check has passed; the earlier Release already left the image
    // empty on each failure path.
    block_ = std::move(block);
    blockSize_ = total;
    header_ = header;
    rowStride_ = static_cast<std::uint32_t>(stride);
    imageType_ = imageType;
    return block_.get();
}


bool DibImage::FromBitmapHandle(const platform::Bitmap& bitmap) {
    // Clamping negatives to zero keeps the size_t product from wrapping. The vector must hold at
    // least width * height words before any row is read.
    const auto count = static_cast<std::size_t>(std::max(bitmap.width, 0)) * static_cast<std::size_t>(std::max(bitmap.height, 0));
    if (bitmap.Empty() || bitmap.pixels.size() < count || !ShapeTopDown24(bitmap.width, bitmap.height)) {
        Release();
        return false;
    }
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
        // Source row y starts y * width words in. Each call covers the full width, so
        // PackTopDownRow also zeroes that row's padding.
        PackTopDownRow(y, 0, bitmap.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width),
                       bitmap.width);
    }
    return true;
}

bool DibImage::ShapeTopDown24(std::int32_t width, std::int32_t height) {
    // A snapshot taken every few hundred milliseconds keeps its block: the
    // same size again needs no new one, and a fresh block of that size would
    // cost more in page faults than the copy.
    const bool sameShape = block_ && header_.width == width && header_.height == height && header_.bitCount == 24 &&
                           !HasPalette();
    if (sameShape) {
        // Reusing the block resets what Create would: type 0 and a stale cache. No palette means
        // the layout matches a fresh 24-bit Create.
        imageType_ = 0;
        cacheValid_ = false;
        return true;
    }
    return Create(width, height, 24, 0) != nullptr;
}

void DibImage::PackTopDownRow(std::int32_t y, std::int32_t x, const platform::PixelWord* pixels, std::int32_t count) {
    // Writing the test as count > width - x instead of x + count > width avoids int overflow for
    // large counts.
    if (!block_ || header_.bitCount != 24 || y < 0 || y >= header_.height || x < 0 || count < 0 ||
        count > header_.width - x) {
        return;
    }
    // The pixels run top-down, the image bottom-up.
    std::uint8_t* out = GetRow(header_.height - 1 - y);
    PackWordRow(pixels, out + 3 * static_cast<std::size_t>(x), count);
    // Row padding is never read, but keeping it defined makes blocks comparable.
    if (x + count == header_.width) {
        const std::size_t used = 3 * static_cast<std::size_t>(header_.width);
        std::memset(out + used, 0, rowStride_ - used);
    }
}

std::optional<platform::Bitmap> DibImage::ToBitmapHandle() const {
    if (!block_) return std::nullopt;
    platform::Bitmap bitmap;
    bitmap.width = header_.width;
    bitmap.height = header_.height;
    bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height));
    platform::PixelWord* out = bitmap.pixels.data();
    // Emits top-down order by starting at stored row height - 1, the picture's top line.
    for (std::int32_t y = header_.height - 1; y >= 0; --y) {
        for (std::int32_t x = 0; x < header_.width; ++x) {
            const RgbQuad q = ReadPixel(x, y);
            *out++ = platform::MakePixelWord(q.red, q.green, q.blue);
        }
    }
    return bitmap;
}

// PaletteBytes assumes a block exists. Pixels skips 4 bytes per palette entry, so it is 0 bytes
// past the header for 24 bits.
std::uint8_t* DibImage::PaletteBytes() const { return block_.get() + kHeaderBytes; }

std::uint8_t* DibImage::Pixels() const { return PaletteBytes() + 4 * PaletteEntries(); }

// Only GetRow checks bounds here. ReadIndex and WriteIndex trust their callers to have done so.
std::uint8_t* DibImage::GetRow(std::int32_t row) {
    if (!block_ || row < 0 || row >= header_.height) return nullptr;
    return Pixels() + static_cast<std::size_t>(row) * rowStride_;
}

const std::uint8_t* DibImage::GetRow(std::int32_t row) const {
    return const_cast<DibImage*>(this)->GetRow(row);
}

std::uint32_t DibImage::ReadIndex(std::int32_t x, std::int32_t y) const {
    const std::uint8_t* row = Pixels() + static_cast<std::size_t>(y) * rowStride_;
    switch (header_.bitCount) {
        // The leftmost pixel sits in the high bit: x = 10 reads byte 1, shifted right by 7 - 2 =
        // 5.
        case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1u;
        // Even x uses the high nibble and odd x the low one: x = 3 reads byte 1 & 0x0F.
        case 4: return (x & 1) ? (row[x >> 1] & 0x0Fu) : (row[x >> 1] >> 4);
        default: return row[x];
    }
}

void DibImage::WriteIndex(std::int32_t x, std::int32_t y, std::uint32_t index) {
    std::uint8_t* row = Pixels() + static_cast<std::size_t>(y) * rowStride_;
    switch (header_.bitCount) {
        case 1: {
            const auto mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
            row[x >> 3] = static_cast<std::uint8_t>(index & 1u ? (row[x >> 3] | mask) : (row[x >> 3] & ~mask));
            break;
        }
        case 4: {
            std::uint8_t& byte = row[x >> 1];
            byte = (x & 1) ? static_cast<std::uint8_t>((byte & 0xF0u) | (index & 0x0Fu))
                           : static_cast<std::uint8_t>((byte & 0x0Fu) | ((index & 0x0Fu) << 4));
            break;
        }
        default: row[x] = static_cast<std::uint8_t>(index); break;
    }
}

RgbQuad DibImage::ReadPixel(std::int32_t x, std::int32_t y, bool /*withAlpha*/) const {
    const bool inside = block_ && x >= 0 && x < header_.width && y >= 0 && y < header_.height;
    if (!inside) {
        // With backgroundIndex_ at -1, an outside read on a valid image returns pixel (0, 0), the
        // bottom-left one. That recursion ends because Create only makes positive sizes.
        if (backgroundIndex_ != -1) {
            return header_.bitCount < 24 ? GetPaletteColour(static_cast<std::uint32_t>(backgroundIndex_))
                                         : backgroundColour_;
        }
        return block_ ? ReadPixel(0, 0) : backgroundColour_;
    }
    if (HasPalette()) {
        RgbQuad q = GetPaletteColour(ReadIndex(x, y));
        // The reserved byte always comes from backgroundColour_, never from the palette entry.
        q.reserved = backgroundColour_.reserved;
        return q;
    }
    const std::uint8_t* p = Pixels() + static_cast<std::size_t>(y) * rowStride_ + 3 * static_cast<std::size_t>(x);
    return {p[0], p[1], p[2], backgroundColour_.reserved};
}

void DibImage::WritePixel(std::int32_t x, std::int32_t y, Colour colour) {
    if (!block_ || x < 0 || x >= header_.width || y < 0 || y >= header_.height) return;
    if (HasPalette()) {
        // NearestIndex may refresh the cache, which is why WritePixel is non-const.
        WriteIndex(x, y, NearestIndex({BlueOf(colour), GreenOf(colour), RedOf(colour), 0}));
        return;
    }
    std::uint8_t* p = Pixels() + static_cast<std::size_t>(y) * rowStride_ + 3 * static_cast<std::size_t>(x);
    p[0] = BlueOf(colour);
    p[1] = GreenOf(colour);
    p[2] = RedOf(colour);
}

RgbQuad DibImage::GetPaletteColour(std::uint32_t index) const {
    if (!block_ || index >= PaletteEntries()) return {};
    const std::uint8_t* e = PaletteBytes() + 4 * static_cast<std::size_t>(index);
    return {e[0], e[1], e[2], e[3]};
}

void DibImage::SetPaletteColour(std::uint32_t index, RgbQuad colour) {
    if (!block_ || index >= PaletteEntries()) return;
    std::uint8_t* e = PaletteBytes() + 4 * static_cast<std::size_t>(index);
    e[0] = colour.blue;
    e[1] = colour.green;
    e[2] = colour.red;
    e[3] = colour.reserved;
    cacheValid_ = false;  // the cached answer may no longer be the nearest
}

// The cache is keyed on blue, green and red only; the reserved byte never affects a lookup.
std::uint32_t DibImage::NearestIndex(RgbQuad colour) {
    if (cacheValid_ && cachedColour_.blue == colour.blue && cachedColour_.green == colour.green &&
        cachedColour_.red == colour.red) {
        return cachedIndex_;
    }
    std::uint32_t best = 0;
    // The start value is above the largest possible distance, 3 * 255 * 255 = 195075, so entry 0
    // or a closer one always wins. With no entries the result is 0.
    std::int32_t bestDistance = 200000;
    for (std::uint32_t i = 0; i < PaletteEntries(); ++i) {
        const RgbQuad e = GetPaletteColour(i);
        const int db = e.blue - colour.blue;
        const int dg = e.green - colour.green;
        const int dr = e.red - colour.red;
        const int distance = db * db + dg * dg + dr * dr;
        // An exact match stops the search, so duplicate palette colours resolve to the lowest
        // index.
        if (distance == 0) {
            best = i;
            break;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    cachedColour_ = colour;
    cachedIndex_ = best;
    cacheValid_ = true;
    return best;
}

}  // namespace tovel::image
