#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "image/colour.h"
#include "platform/bitmap.h"

namespace tovel::image {

// The 40-byte header that opens every image block, field for field as a
// Windows BITMAPINFOHEADER so that the block is a packed device-independent
// bitmap.
struct BitmapInfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

// One palette entry or one pixel read back: blue, green, red, reserved.
struct RgbQuad {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t reserved = 0;

    friend constexpr bool operator==(RgbQuad, RgbQuad) = default;
};

// An in-memory device-independent bitmap held in one block: header, palette
// (1, 4 and 8 bits per pixel) and pixel rows, each row padded to 4 bytes.
// Rows are stored bottom-up and every coordinate of this class counts y from
// the bottom row: ReadPixel(0, 0) is the bottom-left pixel of the picture.
// Code that thinks top-down addresses top-down row r as GetHeight() - 1 - r.
//
// Empty after construction and Release; valid after a successful Create or
// FromBitmapHandle. Move-only; not shared between threads.
class DibImage {
public:
    static constexpr std::int32_t kResolution = 3780;  // pixels per metre, 96 dpi
    // Images larger than this many pixel bytes are refused by Create, so that
    // a nonsense size fails instead of exhausting memory. The readers of
    // files refuse the same sizes before they allocate (platform::FitsImage).
    static constexpr std::int64_t kMaxImageBytes = platform::kMaxImageBytes;

    DibImage() : DibImage(0) {}
    explicit DibImage(std::int32_t imageType);
    virtual ~DibImage();
    DibImage(DibImage&& other) noexcept;
    DibImage& operator=(DibImage&& other) noexcept;
    DibImage(const DibImage&) = delete;
    DibImage& operator=(const DibImage&) = delete;

    // Frees the block; the image is empty afterwards. Always true.
    bool Release();

    // Discards the old content and makes a width x height image. Depth:
    // bits <= 1 -> 1, <= 4 -> 4, <= 8 -> 8 (with 2, 16, 256 black palette
    // entries), anything larger -> 24 without palette. Pixel bytes are left
    // undefined. Returns the block, or nullptr (image left empty) when width or
    // height is not positive or the image would exceed kMaxImageBytes.
    std::uint8_t* Create(std::int32_t width, std::int32_t height, std::int32_t bitsPerPixel,
                         std::int32_t imageType = 0);

    // Makes a 24-bit image with the bitmap's content, pixel values exact.
    // False (image left empty) for an empty or malformed bitmap.
    bool FromBitmapHandle(const platform::Bitmap& bitmap);

    // FromBitmapHandle in two steps, for pixels that arrive a row at a time
    // (a capture read straight from the platform's buffer). Shape makes a
    // 24-bit image of the size, keeping the block when it has the size
    // already; False (image left empty) where Create would refuse. Then
    // PackTopDownRow writes `count` pixels (0x00RRGGBB, the top byte
    // ignored) into row `y` counted from the top, from column `x`; it
    // ignores a run that does not lie wholly inside the image.
    bool ShapeTopDown24(std::int32_t width, std::int32_t height);
    void PackTopDownRow(std::int32_t y, std::int32_t x, const platform::PixelWord* pixels, std::int32_t count);

    // The image as a new platform bitmap (indexed pixels resolved through the
    // palette); nullopt for an empty image.
    std::optional<platform::Bitmap> ToBitmapHandle() const;

    // First byte of stored row `row` (0 = bottom line), or nullptr for a row
    // outside 0..height-1 or an empty image.
    std::uint8_t* GetRow(std::int32_t row);
    const std::uint8_t* GetRow(std::int32_t row) const;

    std::uint32_t GetRowStride() const { return rowStride_; }
    std::int32_t GetWidth() const { return header_.width; }
    std::int32_t GetHeight() const { return header_.height; }
    std::int32_t GetBpp() const { return header_.bitCount; }
    bool HasPalette() const { return header_.clrUsed != 0; }
    bool IsValid() const { return block_ != nullptr; }
    std::int32_t GetImageType() const { return imageType_; }

    // The colour at (x, y). Outside the image the bottom-left pixel stands
    // in; an empty image reads as all zero. `withAlpha` has no effect (the
    // image has no alpha channel) and the reserved byte is always 0.
    RgbQuad ReadPixel(std::int32_t x, std::int32_t y, bool withAlpha = false) const;

    // Writes `colour` (0x00BBGGRR) at (x, y); an indexed image stores the
    // nearest palette entry. Ignored outside the image or on an empty image.
    void WritePixel(std::int32_t x, std::int32_t y, Colour colour);

    // Palette access for indexed images; out-of-range indices read as black
    // and are ignored when written.
    RgbQuad GetPaletteColour(std::uint32_t index) const;
    void SetPaletteColour(std::uint32_t index, RgbQuad colour);

    const BitmapInfoHeader& Header() const { return header_; }
    // The whole block: header, palette, pixel rows. Empty span when empty.
    std::span<const std::uint8_t> Block() const { return {block_.get(), blockSize_}; }

private:
    std::uint32_t PaletteEntries() const { return header_.clrUsed; }
    std::uint8_t* PaletteBytes() const;
    std::uint8_t* Pixels() const;
    std::uint32_t ReadIndex(std::int32_t x, std::int32_t y) const;
    void WriteIndex(std::int32_t x, std::int32_t y, std::uint32_t index);
    std::uint32_t NearestIndex(RgbQuad colour);

    std::unique_ptr<std::uint8_t[]> block_;
    std::size_t blockSize_ = 0;
    BitmapInfoHeader header_;
    std::uint32_t rowStride_ = 0;
    std::int32_t imageType_ = 0;
    std::int32_t backgroundIndex_ = -1;  // none; the program never sets one
    RgbQuad backgroundColour_;
    RgbQuad cachedColour_;
    std::uint32_t cachedIndex_ = 0;
    bool cacheValid_ = false;
};

}  // namespace tovel::image
