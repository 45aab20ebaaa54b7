/*
 * Builds PNG files byte by byte for the tests, with zlib doing the compression and the chunk CRCs.
 * WriteRows first checks the request with Invalid. It then lays out the signature, IHDR, the
 * colour chunks, PLTE, tRNS, one IDAT and IEND, each through AppendChunk. The image data takes the
 * path rows → Passes (the Adam7 split, or the rows whole) → Filtered, one filter type per stored
 * row → Compressed. PngDeclaringSize reuses the same chunk writer to give a header whose declared
 * size has nothing to do with its few bytes of data.
 */
#include "png_test_files.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tovel::platform::png_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the most significant byte first, so 132 becomes 00 00 00 84; the caller must already have
// room at at..at+3.
void PutBigEndian(Bytes& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

void AppendBigEndian(Bytes& out, std::uint32_t value) {
    out.resize(out.size() + 4);
    PutBigEndian(out, out.size() - 4, value);
}

// The length field counts only the data, while the CRC covers the type and the data but not the
// length; that is why the type is joined to the data in body before crc32 runs.
void AppendChunk(Bytes& file, const char* type, const Bytes& data) {
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    AppendBigEndian(file, static_cast<std::uint32_t>(data.size()));
    file.insert(file.end(), body.begin(), body.end());
    AppendBigEndian(file, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// compressBound gives the worst case, so compress2 cannot run out of room; the buffer is then
// shrunk to what was really written, and any zlib failure aborts the test process instead of
// returning bad bytes.
Bytes Compressed(const Bytes& raw) {
    Bytes out(compressBound(static_cast<uLong>(raw.size())));
    uLongf size = static_cast<uLongf>(out.size());
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) std::abort();
    out.resize(size);
    return out;
}

// The smallest profile libpng accepts: a display profile in RGB with the D50
// illuminant and no tags. It says nothing a reader could apply.
Bytes BareIccProfile() {
    Bytes profile(132, 0);
    PutBigEndian(profile, 0, 132);
    PutBigEndian(profile, 8, 0x02100000);
    const auto text = [&](std::size_t at, const char* four) { std::copy(four, four + 4, profile.begin() + at); };
    text(12, "mntr");
    text(16, "RGB ");
    text(20, "XYZ ");
    text(36, "acsp");
    PutBigEndian(profile, 68, 0x0000F6D6);
    PutBigEndian(profile, 72, 0x00010000);
    PutBigEndian(profile, 76, 0x0000D32D);
    return profile;
}

// Numbers of gAMA and cHRM are stored times 100000.
std::uint32_t Fixed(double value) { return static_cast<std::uint32_t>(std::lround(value * 100000)); }

// The default covers Grey and Palette, both one sample per pixel (a palette pixel is just its
// index).
int Channels(ColourType type) {
    switch (type) {
        case ColourType::Rgb: return 3;
        case ColourType::GreyAlpha: return 2;
        case ColourType::Rgba: return 4;
        default: return 1;
    }
}

// The default covers Rgb, GreyAlpha and Rgba, which allow only 8 or 16 bits.
bool DepthAllowed(ColourType type, int depth) {
    switch (type) {
        case ColourType::Grey: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case ColourType::Palette: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        default: return depth == 8 || depth == 16;
    }
}

// Rounds bits up to whole bytes: 3 pixels at 2 bits are 6 bits, so 1 byte; 5 pixels at 24 bits are
// 15 bytes.
std::size_t RowBytes(std::size_t width, int bitsPerPixel) { return (width * static_cast<std::size_t>(bitsPerPixel) + 7) / 8; }

// Why the format has no file of this layout and these rows; empty when it has.
std::string Invalid(std::int32_t width, const Layout& layout, const std::vector<Row>& rows) {
    // The depth is checked first, so bitsPerPixel below is computed only from a valid pair.
    if (!DepthAllowed(layout.colourType, layout.bitDepth)) return "no such bit depth for the colour type";
    if (width <= 0 || rows.empty()) return "no pixels";
    const int bitsPerPixel = Channels(layout.colourType) * layout.bitDepth;
    for (const Row& row : rows) {
        if (row.size() != RowBytes(static_cast<std::size_t>(width), bitsPerPixel)) return "a row of the wrong length";
    }
    const bool palette = layout.colourType == ColourType::Palette;
    // True both for a palette image with no entries and for entries given with another colour
    // type.
    if (palette != !layout.palette.empty()) return "a palette is for a palette image only, and it needs one";
    // A depth of 2 indexes at most 4 entries, a depth of 8 at most 256.
    if (layout.palette.size() > (std::size_t{1} << layout.bitDepth)) return "more palette entries than the depth indexes";
    if (layout.transparency.size() > layout.palette.size()) return "more alphas than palette entries";
    return {};
}

// One pixel's bits (of any width) copied from a packed row to another.
void CopyPixel(const Row& from, std::size_t fromIndex, Row& to, std::size_t toIndex, int bitsPerPixel) {
    // Pixels of 8 bits or more are whole bytes, so they are copied as bytes.
    if (bitsPerPixel >= 8) {
        const std::size_t bytes = static_cast<std::size_t>(bitsPerPixel) / 8;
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(fromIndex * bytes), bytes,
                    to.begin() + static_cast<std::ptrdiff_t>(toIndex * bytes));
        return;
    }
    const auto bits = static_cast<std::size_t>(bitsPerPixel);
    const std::size_t fromBit = fromIndex * bits;
    const std::size_t toBit = toIndex * bits;
    const unsigned mask = (1u << bits) - 1;
    // Sub-byte pixels are packed from the high bit: at 2 bits, index 5 starts at bit 10, in byte
    // 1, shifted right by 8-2-2=4. The value is ORed in, so the target row must start zeroed, as
    // Passes makes it.
    const unsigned value = (from[fromBit / 8] >> (8 - bits - fromBit % 8)) & mask;
    to[toBit / 8] = static_cast<std::uint8_t>(to[toBit / 8] | value << (8 - bits - toBit % 8));
}

// The sub-images the rows are stored as: the image itself, or its seven
// Adam7 passes (some of which may be empty in a small image).
std::vector<std::vector<Row>> Passes(std::int32_t width, const Layout& layout, const std::vector<Row>& rows) {
    if (!layout.interlaced) return {rows};
    struct Pass {
        std::size_t x, y, dx, dy;
    };
    // Each entry is a pass's first column and row, then its column and row steps.
    static constexpr std::array<Pass, 7> kAdam7 = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    const int bitsPerPixel = Channels(layout.colourType) * layout.bitDepth;
    const auto w = static_cast<std::size_t>(width);
    std::vector<std::vector<Row>> passes;
    for (const Pass& p : kAdam7) {
        std::vector<Row> pass;
        // Ceiling of (w - x) / dx: with w=5, the second pass (x=4, dx=8) gets (5-4+7)/8 = 1 pixel.
        // A pass starting past the width gets 0 and no rows, but it is still pushed, so seven
        // passes always come back.
        const std::size_t passWidth = w > p.x ? (w - p.x + p.dx - 1) / p.dx : 0;
        for (std::size_t y = p.y; y < rows.size() && passWidth > 0; y += p.dy) {
            Row row(RowBytes(passWidth, bitsPerPixel), 0);
            for (std::size_t i = 0; i < passWidth; ++i) CopyPixel(rows[y], p.x + i * p.dx, row, i, bitsPerPixel);
            pass.push_back(std::move(row));
        }
        passes.push_back(std::move(pass));
    }
    return passes;
}

// Ties go to left, then up. For example, left 10, up 20 and upLeft 15 give an estimate of 15 and
// distances 5, 5 and 0, so upLeft is chosen.
std::uint8_t Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
    return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// A row as stored: its filter type, then each byte less its prediction from
// the byte a pixel to the left, the byte above (zero on a pass's first row)
// and the byte above that one.
Row Filtered(const Row& row, const Row& above, std::uint8_t type, std::size_t bytesPerPixel) {
    // The first byte is the filter type, so a stored row is one byte longer than the row.
    Row out = {type};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
        const int up = above.empty() ? 0 : above[i];
        const int upLeft = above.empty() || i < bytesPerPixel ? 0 : above[i - bytesPerPixel];
        int predicted = 0;
        switch (type) {
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            // Both values are non-negative ints, so the division floors.
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = Paeth(left, up, upLeft); break;
            default: break;
        }
        // The subtraction wraps modulo 256 when cast, which is what a reader's addition undoes.
        out.push_back(static_cast<std::uint8_t>(row[i] - predicted));
    }
    return out;
}

// The image data before compression. Rows take the five filter types in
// turn (Paeth first), so that the pixels depend on a reader undoing each,
// on first rows, where there is no row above, and on later ones.
Bytes FilteredImage(std::int32_t width, const Layout& layout, const std::vector<Row>& rows) {
    // Sub-byte depths still count as 1 byte: 1-bit grey gives 1/8 = 0, raised to 1.
    const auto bytesPerPixel =
        static_cast<std::size_t>(std::max(1, Channels(layout.colourType) * layout.bitDepth / 8));
    Bytes image;
    std::size_t stored = 0;
    for (const std::vector<Row>& pass : Passes(width, layout, rows)) {
        for (std::size_t y = 0; y < pass.size(); ++y, ++stored) {
            // For stored rows 0, 1, 2, 3, 4 this gives types 4, 2, 0, 3, 1 (Paeth, Up, None,
            // Average, Sub), then repeats. The count runs on across passes, so each pass does not
            // restart at Paeth.
            const auto type = static_cast<std::uint8_t>((stored * 3 + 4) % 5);
            // A pass's first row gets an empty row above, so Filtered predicts up and upLeft as
            // zero there.
            const Row filtered = Filtered(pass[y], y > 0 ? pass[y - 1] : Row{}, type, bytesPerPixel);
            image.insert(image.end(), filtered.begin(), filtered.end());
        }
    }
    return image;
}

Bytes HeaderData(std::uint32_t width, std::uint32_t height, int bitDepth, ColourType type, bool interlaced) {
    // Bytes 10 and 11 stay zero: compression method 0 and filter method 0, the only ones the
    // format defines.
    Bytes header(13, 0);
    PutBigEndian(header, 0, width);
    PutBigEndian(header, 4, height);
    header[8] = static_cast<std::uint8_t>(bitDepth);
    header[9] = static_cast<std::uint8_t>(type);
    header[12] = interlaced ? 1 : 0;
    return header;
}

// The colour chunks, where the format puts them: before PLTE and the image data.
void AppendColourChunks(Bytes& file, const Layout& layout) {
    if (layout.chromaticities) {
        Bytes data;
        // White point, then the red, green and blue x,y pairs, in the order cHRM stores them.
        for (double v : {0.3457, 0.3585, 0.70, 0.29, 0.12, 0.80, 0.15, 0.02}) AppendBigEndian(data, Fixed(v));
        AppendChunk(file, "cHRM", data);
    }
    if (layout.gamma) {
        Bytes data;
        AppendBigEndian(data, Fixed(*layout.gamma));
        AppendChunk(file, "gAMA", data);
    }
    if (layout.iccProfile) {
        // After the name's terminating zero and method byte comes the zlib stream of the profile.
        Bytes data = {'b', 'a', 'r', 'e', 0, 0};  // name, its end, compression method 0
        const Bytes profile = Compressed(BareIccProfile());
        data.insert(data.end(), profile.begin(), profile.end());
        AppendChunk(file, "iCCP", data);
    }
    if (layout.srgb) AppendChunk(file, "sRGB", {0});  // perceptual
}

Bytes PaletteData(const std::vector<std::uint32_t>& palette) {
    Bytes data;
    for (std::uint32_t c : palette) {
        // Each 0x00RRGGBB entry becomes three bytes R, G, B; the top byte is dropped.
        data.insert(data.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                 static_cast<std::uint8_t>(c)});
    }
    return data;
}

}  // namespace

bool WriteRows(const std::string& path, std::int32_t width, const Layout& layout, const std::vector<Row>& rows,
               std::string* error) {
    // Validation runs before any byte is built, so an invalid request never creates or changes the
    // file.
    if (const std::string invalid = Invalid(width, layout, rows); !invalid.empty()) {
        if (error) *error = path + ": " + invalid;
        return false;
    }
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The height written is rows.size().
    AppendChunk(file, "IHDR",
                HeaderData(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(rows.size()), layout.bitDepth,
                           layout.colourType, layout.interlaced));
    AppendColourChunks(file, layout);
    // PLTE follows the colour chunks and tRNS follows PLTE; tRNS may be written without PLTE only
    // if Invalid allowed the layout.
    if (!layout.palette.empty()) AppendChunk(file, "PLTE", PaletteData(layout.palette));
    if (!layout.transparency.empty()) AppendChunk(file, "tRNS", layout.transparency);
    // The whole compressed stream goes into a single IDAT.
    AppendChunk(file, "IDAT", Compressed(FilteredImage(width, layout, rows)));
    AppendChunk(file, "IEND", {});
    if (!WriteBytes(path, file)) {
        if (error) *error = path + ": cannot be written";
        return false;
    }
    return true;
}

// Each sample is written high byte, then low byte. The alpha is (x*7 + y*13) truncated to a byte,
// which is 0 at pixel (0,0), so no image is opaque everywhere.
std::vector<Row> TrueColourRows(const Bitmap& bitmap, bool alpha, int bitDepth) {
    std::vector<Row> rows;
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
        Row row;
        for (std::int32_t x = 0; x < bitmap.width; ++x) {
            const std::uint32_t word = bitmap.At(x, y);
            const std::array<std::uint8_t, 4> samples = {static_cast<std::uint8_t>(word >> 16),
                                                         static_cast<std::uint8_t>(word >> 8),
                                                         static_cast<std::uint8_t>(word),
                                                         static_cast<std::uint8_t>(x * 7 + y * 13)};
            for (std::size_t s = 0; s < (alpha ? 4u : 3u); ++s) {
                row.push_back(samples[s]);
                if (bitDepth == 16) row.push_back(static_cast<std::uint8_t>(x * 31 + y * 17 + static_cast<int>(s) * 89));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The IDAT always holds the same 4 bytes (a filter byte and one RGB pixel), whatever size the
// header declares.
std::vector<std::uint8_t> PngDeclaringSize(std::uint32_t width, std::uint32_t height) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(file, "IHDR", HeaderData(width, height, 8, ColourType::Rgb, false));
    // One filter byte and one black pixel, compressed.
    AppendChunk(file, "IDAT", Compressed({0, 0, 0, 0}));
    AppendChunk(file, "IEND", {});
    return file;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Opening truncates any existing file; the result reflects the stream state after the write,
    // so a failure to open or to write gives false.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace tovel::platform::png_test
