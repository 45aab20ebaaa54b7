// The PNG frame reader on files built from the data: any header (sizes no
// image can hold among them), colour chunks, palettes and image data, with
// right checksums so that libpng gets past them. Nothing may crash it, a
// picture it returns is whole, and a file whose rows are laid out plainly
// (no interlace, no filters) reads as exactly the pixels stored.
#include <fuzzer/FuzzedDataProvider.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/png_file.h"

namespace {

using tovel::platform::Bitmap;
using Bytes = std::vector<std::uint8_t>;

// Aborts so that libFuzzer records the input as a crash; unlike assert, it still checks in builds
// with NDEBUG.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Writes the value's four bytes highest first, as PNG stores lengths, sizes and checksums: 13
// becomes 00 00 00 0D.
void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Lays out one chunk as length, type, data, then the CRC-32 of type and data together, without the
// length, which is what a decoder checks; type must be four characters.
void AppendChunk(Bytes& file, const char* type, const Bytes& data) {
    PutBigEndian(file, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    PutBigEndian(file, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// Compresses the whole raw row stream into one zlib stream; compressBound leaves room for the
// worst case, and the buffer is then cut to the size compress reports.
Bytes Compressed(const Bytes& raw) {
    Bytes out(compressBound(raw.size()));
    uLongf size = out.size();
    compress(out.data(), &size, raw.data(), raw.size());
    out.resize(size);
    return out;
}

// Between zero and most bytes, and fewer when the data runs out, since ConsumeBytes stops at the
// end.
Bytes TakeBytes(FuzzedDataProvider& data, std::size_t most) {
    return data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange<std::size_t>(0, most));
}

// The IHDR fields the fuzzer varies; compression and filter method are always written as 0.
struct Header {
    std::uint32_t width;
    std::uint32_t height;
    std::uint8_t depth;
    std::uint8_t colourType;
    std::uint8_t interlace;
};

// The 13 IHDR bytes: width, height, depth, colour type, compression 0, filter 0, interlace.
Bytes HeaderChunkData(const Header& h) {
    Bytes ihdr;
    PutBigEndian(ihdr, h.width);
    PutBigEndian(ihdr, h.height);
    ihdr.insert(ihdr.end(), {h.depth, h.colourType, 0, 0, h.interlace});
    return ihdr;
}

// Colour and other ancillary chunks, well formed or not: the reader is to
// ignore what they say.
void AppendAncillaryChunks(FuzzedDataProvider& data, Bytes& file) {
    // Each type starts with a lowercase letter, which marks the chunk ancillary so a decoder may
    // skip it; zero to three are written per call, each with up to 48 bytes.
    static constexpr std::array<const char*, 9> kTypes = {"gAMA", "cHRM", "sRGB", "iCCP", "sBIT",
                                                          "bKGD", "tRNS", "tEXt", "vpAg"};
    for (int n = data.ConsumeIntegralInRange(0, 3); n > 0; --n) {
        const char* type = kTypes[data.ConsumeIntegralInRange<std::size_t>(0, kTypes.size() - 1)];
        AppendChunk(file, type, TakeBytes(data, 48));
    }
}

// A plain layout whose expected pixels are known: the header, the palette
// and the rows (filter byte 0 each), and the pixels they must read as.
struct PlainImage {
    // Width and height 1 to 24, interlace always 0.
    Header header;
    Bytes palette;
    // Uncompressed rows, each a filter byte 0 followed by its raw samples.
    Bytes rows;
    // The 0x00RRGGBB pixels the reader must return, row by row.
    Bitmap expected;
};

// Depths below 8 pack samples from the high bit down: at depth 2, index 5 is in byte 5/4 = 1 at
// shift 8 - 2*(5%4+1) = 4, masked with 3. At depth 16 a sample is two bytes, high byte first.
std::uint32_t Sample(const Bytes& row, std::uint32_t index, int depth) {
    if (depth == 16) return static_cast<std::uint32_t>(row[2 * index] << 8 | row[2 * index + 1]);
    if (depth == 8) return row[index];
    const std::uint32_t perByte = 8u / static_cast<std::uint32_t>(depth);
    const int shift = 8 - depth * static_cast<int>(index % perByte + 1);
    return (row[index / perByte] >> shift) & ((1u << depth) - 1);
}

// Scales to 0..255: depth 16 keeps the high byte, lower depths multiply by 255/(2^depth-1), so a
// 2-bit 3 gives 3*85 = 255.
std::uint32_t To8Bits(std::uint32_t sample, int depth) {
    if (depth == 16) return sample >> 8;
    return sample * (255u / ((1u << depth) - 1));
}

PlainImage TakePlainImage(FuzzedDataProvider& data) {
    struct Kind {
        std::uint8_t colourType;
        std::uint8_t depth;
    };
    // All fifteen type and depth pairs PNG permits, with RGB at 8 bits listed twice so it is
    // picked a little more often.
    static constexpr std::array<Kind, 16> kKinds = {{{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16},
                                                     {3, 1}, {3, 2}, {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8},
                                                     {6, 16}, {2, 8}}};
    const Kind kind = kKinds[data.ConsumeIntegralInRange<std::size_t>(0, kKinds.size() - 1)];
    PlainImage image;
    image.header = {data.ConsumeIntegralInRange<std::uint32_t>(1, 24), data.ConsumeIntegralInRange<std::uint32_t>(1, 24),
                    kind.depth, kind.colourType, 0};
    // Samples per pixel: RGB 3, grey with alpha 2, RGBA 4, grey and palette 1.
    const std::uint32_t channels = kind.colourType == 2 ? 3 : kind.colourType == 4 ? 2 : kind.colourType == 6 ? 4 : 1;
    // Bytes per row rounded up: 5 pixels of 2-bit grey are 10 bits, so 2 bytes.
    const std::uint32_t rowBytes = (image.header.width * channels * kind.depth + 7) / 8;
    if (kind.colourType == 3) {
        // A full palette for the depth, 2^depth entries of 3 bytes, so any index a row can hold is
        // in range; bytes the data lacks are 0x5A.
        image.palette = data.ConsumeBytes<std::uint8_t>(3u << kind.depth);
        image.palette.resize(3u << kind.depth, 0x5A);
    }
    Bitmap& out = image.expected;
    out.width = static_cast<std::int32_t>(image.header.width);
    out.height = static_cast<std::int32_t>(image.header.height);
    for (std::uint32_t y = 0; y < image.header.height; ++y) {
        Bytes row = data.ConsumeBytes<std::uint8_t>(rowBytes);
        // A row cut short by the end of the data is padded with zeros, and its expected pixels are
        // worked out from the padded row.
        row.resize(rowBytes, 0);
        image.rows.push_back(0);
        image.rows.insert(image.rows.end(), row.begin(), row.end());
        for (std::uint32_t x = 0; x < image.header.width; ++x) {
            std::uint32_t pixel = 0;
            if (kind.colourType == 3) {
                const std::uint32_t i = 3 * Sample(row, x, kind.depth);
                pixel = static_cast<std::uint32_t>(image.palette[i]) << 16 | image.palette[i + 1] << 8 | image.palette[i + 2];
            } else if (channels >= 3) {
                // Only the first three samples are taken, so RGBA's alpha is left out of the
                // expected pixel.
                for (std::uint32_t c = 0; c < 3; ++c) pixel = pixel << 8 | To8Bits(Sample(row, x * channels + c, kind.depth), kind.depth);
            } else {
                // Grey, and for grey with alpha the grey sample only, goes into all three
                // channels: 0x80 becomes 0x808080.
                pixel = To8Bits(Sample(row, x * channels, kind.depth), kind.depth) * 0x010101u;
            }
            out.pixels.push_back(pixel);
        }
    }
    return image;
}

// Signature, IHDR, ancillary chunks, PLTE if a palette is given, more ancillary chunks, the IDAT
// data, IEND: the order PNG requires of critical chunks.
Bytes Assemble(const Header& header, const Bytes& palette, const Bytes& rows, FuzzedDataProvider& data) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(file, "IHDR", HeaderChunkData(header));
    AppendAncillaryChunks(data, file);
    if (!palette.empty()) AppendChunk(file, "PLTE", palette);
    AppendAncillaryChunks(data, file);
    const Bytes compressed = Compressed(rows);
    // Sometimes in two chunks, as encoders that stream do.
    const std::size_t split = data.ConsumeIntegralInRange<std::size_t>(0, compressed.size());
    // With split at zero the first IDAT is empty and the whole stream goes in the second.
    AppendChunk(file, "IDAT", Bytes(compressed.begin(), compressed.begin() + static_cast<std::ptrdiff_t>(split)));
    if (split < compressed.size()) {
        AppendChunk(file, "IDAT", Bytes(compressed.begin() + static_cast<std::ptrdiff_t>(split), compressed.end()));
    }
    AppendChunk(file, "IEND", {});
    return file;
}

// Any header, palette and image data at all.
Bytes TakeAnyFile(FuzzedDataProvider& data) {
    // Widths, heights, depths and colour types may be invalid or far too large; interlace 2 lies
    // outside the two methods PNG defines.
    Header header;
    const bool small = data.ConsumeBool();
    header.width = small ? data.ConsumeIntegralInRange<std::uint32_t>(0, 40) : data.ConsumeIntegral<std::uint32_t>();
    header.height = small ? data.ConsumeIntegralInRange<std::uint32_t>(0, 40) : data.ConsumeIntegral<std::uint32_t>();
    header.depth = data.ConsumeIntegral<std::uint8_t>();
    header.colourType = data.ConsumeIntegral<std::uint8_t>();
    header.interlace = data.ConsumeIntegralInRange<std::uint8_t>(0, 2);
    // Neither the palette nor the row bytes need match the header; the rows are only compressed,
    // so the IDAT stream itself is well formed.
    const Bytes palette = data.ConsumeBool() ? TakeBytes(data, 800) : Bytes{};
    const Bytes rows = TakeBytes(data, 8192);
    return Assemble(header, palette, rows, data);
}

// What every read must give: on failure an empty bitmap and a non-empty error, on success a size
// FitsImage accepts, one pixel per position and each pixel's top byte clear.
void CheckWhole(bool read, const Bitmap& out, const std::string& error) {
    if (!read) {
        Check(out.Empty() && out.pixels.empty() && !error.empty());
        return;
    }
    Check(tovel::platform::FitsImage(out.width, out.height));
    Check(out.pixels.size() == static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (std::uint32_t word : out.pixels) Check((word & 0xFF000000u) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    Bitmap out;
    std::string error;
    // Three modes: a plain file whose pixels are known, a well-framed file with any header and
    // data, and the raw bytes left.
    switch (data.ConsumeIntegralInRange(0, 2)) {
        case 0: {
            const PlainImage image = TakePlainImage(data);
            const Bytes file = Assemble(image.header, image.palette, image.rows, data);
            const bool read = tovel::platform::ReadPngData(file, out, &error);
            CheckWhole(read, out, error);
            // A plain file must read, and must read as exactly the expected size and pixels.
            Check(read && out.width == image.expected.width && out.height == image.expected.height &&
                  out.pixels == image.expected.pixels);
            break;
        }
        case 1: {
            const Bytes file = TakeAnyFile(data);
            CheckWhole(tovel::platform::ReadPngData(file, out, &error), out, error);
            break;
        }
        default: {
            const Bytes file = data.ConsumeRemainingBytes<std::uint8_t>();
            CheckWhole(tovel::platform::ReadPngData(file, out, &error), out, error);
            break;
        }
    }
    return 0;
}
