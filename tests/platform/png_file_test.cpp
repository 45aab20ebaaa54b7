/*
 * Checks the PNG reader and writer. A write followed by a read keeps the pixels exact, and reading
 * from a path or from bytes in memory either gives the stored pixels or fails with an empty bitmap
 * and a one-line reason. Test files come from a separate row writer in many layouts, or from a
 * written file that is split into chunks, edited and joined again, so that out-of-order, malformed
 * or corrupted files can be tried. Expected pixels are computed alongside each file and compared
 * pixel by pixel, reporting the first mismatch.
 */
#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "png_chunk_edit.h"
#include "png_test_files.h"
#include "temp_folder.h"

namespace tovel::platform {
namespace {

TEST(PngFile, RoundTripKeepsEveryChannelExact) {
    Bitmap in;
    in.width = 3;
    in.height = 2;
    // Black, white, a mixed value, each channel at its maximum and blue at FE, so a swapped or
    // shifted channel would show.
    in.pixels = {0x000000, 0xFFFFFF, 0x123456, 0xFF0000, 0x00FF00, 0x0000FE};
    const test::TempFolder folder;
    const auto path = folder.File("round.png");
    ASSERT_TRUE(WritePngFile(path, in));
    Bitmap out;
    ASSERT_TRUE(ReadPngFile(path, out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, in.pixels);
    EXPECT_EQ(out.At(2, 0), 0x123456u);
}

TEST(PngFile, UnreadableFilesGiveAnEmptyBitmapAndAReason) {
    const test::TempFolder folder;
    const auto garbage = folder.File("garbage.png");
    std::ofstream(garbage) << "not a png at all";
    for (const auto& path : {garbage, folder.File("missing.png")}) {
        Bitmap out;
        // A nonzero width is set before the call, so the check shows that a failing read clears
        // the bitmap rather than leaving it partly set.
        out.width = 5;
        std::string error;
        EXPECT_FALSE(ReadPngFile(path, out, &error)) << path;
        EXPECT_TRUE(out.Empty());
        EXPECT_FALSE(error.empty());
    }
}

std::string Hex(std::uint32_t word) {
    char text[16];
    // At least six upper-case hex digits, padded with zeros; wider values print in full.
    std::snprintf(text, sizeof text, "%06X", word);
    return text;
}

// Where two bitmaps first differ, or success when they hold the same pixels.
::testing::AssertionResult SamePixels(const Bitmap& read, const Bitmap& expected) {
    // Sizes are compared first, so At below never indexes past either bitmap; the loop then
    // reports the first difference in row order.
    if (read.width != expected.width || read.height != expected.height || read.pixels.size() != expected.pixels.size()) {
        return ::testing::AssertionFailure() << "read " << read.width << " x " << read.height << ", expected "
                                             << expected.width << " x " << expected.height;
    }
    for (std::int32_t y = 0; y < expected.height; ++y) {
        for (std::int32_t x = 0; x < expected.width; ++x) {
            if (read.At(x, y) != expected.At(x, y)) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") read " << Hex(read.At(x, y))
                                                     << ", stored " << Hex(expected.At(x, y));
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Every byte value in every channel, in no particular order.
Bitmap Varied(std::int32_t width, std::int32_t height) {
    Bitmap b;
    b.width = width;
    b.height = height;
    // Each multiplier is odd, so within any 256 consecutive indices every channel takes every byte
    // value exactly once; 37 x 23 = 851 pixels is enough, while 13 x 11 = 143 is not.
    for (std::int32_t i = 0; i < width * height; ++i) {
        const auto k = static_cast<std::uint32_t>(i);
        b.pixels.push_back(((k * 97u) & 0xFFu) << 16 | ((k * 59u + 11u) & 0xFFu) << 8 | ((k * 211u + 5u) & 0xFFu));
    }
    return b;
}

// Frames are pixels: whatever the file says about gamma or colour space, and
// however deep its samples, the reader returns the stored values (16-bit
// samples by their high byte, alpha dropped, never composed).
TEST(PngFile, TrueColourReadsAsStoredWhateverTheColourChunksSay) {
    using png_test::ColourType;
    // alpha and bitDepth shape the rows TrueColourRows builds, while layout is what the file's
    // header and colour chunks declare.
    struct Case {
        const char* what;
        bool alpha;
        int bitDepth;
        png_test::Layout layout;
    };
    const auto layout = [](ColourType type, int depth) {
        png_test::Layout l;
        l.colourType = type;
        l.bitDepth = depth;
        return l;
    };
    // The layout is taken by value, so each case edits its own copy of the base layout.
    const auto with = [](png_test::Layout l, auto change) {
        change(l);
        return l;
    };
    const png_test::Layout rgb8 = layout(ColourType::Rgb, 8);
    const png_test::Layout rgb16 = layout(ColourType::Rgb, 16);
    const png_test::Layout rgba8 = layout(ColourType::Rgba, 8);
    const png_test::Layout rgba16 = layout(ColourType::Rgba, 16);
    const auto linear = [](png_test::Layout& l) { l.gamma = 1.0; };
    const Case cases[] = {
        {"8-bit RGB", false, 8, rgb8},
        {"8-bit RGB, gAMA 1.0", false, 8, with(rgb8, linear)},
        {"8-bit RGB, gAMA 1/2.2", false, 8, with(rgb8, [](png_test::Layout& l) { l.gamma = 1 / 2.2; })},
        {"8-bit RGB, gAMA 2.0", false, 8, with(rgb8, [](png_test::Layout& l) { l.gamma = 2.0; })},
        {"8-bit RGB, sRGB", false, 8, with(rgb8, [](png_test::Layout& l) { l.srgb = true; })},
        {"8-bit RGB, cHRM and gAMA 1.0", false, 8, with(rgb8, [](png_test::Layout& l) { l.gamma = 1.0, l.chromaticities = true; })},
        {"8-bit RGB, iCCP", false, 8, with(rgb8, [](png_test::Layout& l) { l.iccProfile = true; })},
        {"8-bit RGB interlaced, gAMA 1.0", false, 8, with(rgb8, [](png_test::Layout& l) { l.gamma = 1.0, l.interlaced = true; })},
        {"16-bit RGB", false, 16, rgb16},
        {"16-bit RGB, gAMA 1/2.2", false, 16, with(rgb16, [](png_test::Layout& l) { l.gamma = 1 / 2.2; })},
        {"16-bit RGB, sRGB", false, 16, with(rgb16, [](png_test::Layout& l) { l.srgb = true; })},
        {"16-bit RGB interlaced", false, 16, with(rgb16, [](png_test::Layout& l) { l.interlaced = true; })},
        {"8-bit RGBA", true, 8, rgba8},
        {"8-bit RGBA, gAMA 1.0", true, 8, with(rgba8, linear)},
        {"16-bit RGBA", true, 16, rgba16},
        {"16-bit RGBA, gAMA 1.0", true, 16, with(rgba16, linear)},
    };
    // The same path is overwritten for each case.
    const Bitmap stored = Varied(37, 23);
    const test::TempFolder folder;
    const auto path = folder.File("layout.png");
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(png_test::WriteRows(path, stored.width, c.layout, png_test::TrueColourRows(stored, c.alpha, c.bitDepth),
                                        &error))
            << c.what << ": " << error;
        Bitmap read;
        ASSERT_TRUE(ReadPngFile(path, read, &error)) << c.what << ": " << error;
        EXPECT_TRUE(SamePixels(read, stored)) << c.what;
    }
}

// One row of samples packed as the file stores them.
png_test::Row Packed(const std::vector<std::uint32_t>& samples, int bitDepth) {
    png_test::Row row;
    // At 8 bits a sample is one byte; at 16 bits its high byte goes first.
    if (bitDepth >= 8) {
        for (std::uint32_t s : samples) {
            if (bitDepth == 16) row.push_back(static_cast<std::uint8_t>(s >> 8));
            row.push_back(static_cast<std::uint8_t>(s));
        }
        return row;
    }
    // Below 8 bits, samples share bytes with the first one in the high bits: at depth 2 the
    // samples 1, 2, 3 take shifts 6, 4 and 2 and pack into 0x6C, leaving the unused low bits zero.
    // The row length rounds up to whole bytes.
    const int perByte = 8 / bitDepth;
    row.assign((samples.size() + static_cast<std::size_t>(perByte) - 1) / static_cast<std::size_t>(perByte), 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int shift = 8 - bitDepth * (static_cast<int>(i % static_cast<std::size_t>(perByte)) + 1);
        row[i / static_cast<std::size_t>(perByte)] |= static_cast<std::uint8_t>(samples[i] << shift);
    }
    return row;
}

// A grey or palette image of every level its depth has, its rows as the
// file stores them and the pixels they must read as.
struct LevelImage {
    png_test::Layout layout;
    std::int32_t width = 19;
    std::vector<png_test::Row> rows;
    std::vector<std::uint32_t> values;  // each pixel's level or palette index
    Bitmap expected;
};

// Grey levels widen to 8 bits by repeating their bits (a 2-bit 1 is 0x55),
// 16-bit ones keep their high byte; palette indices become their entry.
LevelImage Levels(png_test::ColourType type, int bitDepth, bool alpha, bool interlaced) {
    constexpr std::int32_t kHeight = 7;
    LevelImage image;
    // 65536 levels at 16 bits, otherwise 2, 4, 16 or 256.
    const std::uint32_t levels = bitDepth == 16 ? 65536u : 1u << bitDepth;
    png_test::Layout& layout = image.layout;
    layout.colourType = type;
    layout.bitDepth = bitDepth;
    layout.interlaced = interlaced;
    layout.gamma = 1.0;
    if (type == png_test::ColourType::Palette) {
        // One palette entry per level, each a 24-bit value derived from its index. Up to the first
        // five indices get alpha values, which the reader must ignore because it drops alpha.
        for (std::uint32_t i = 0; i < levels; ++i) layout.palette.push_back((i * 0x9E3779B1u >> 8) & 0xFFFFFFu);
        for (std::uint32_t i = 0; i < levels && i < 5; ++i) layout.transparency.push_back(static_cast<std::uint8_t>(i * 60));
    }
    image.expected.width = image.width;
    image.expected.height = kHeight;
    for (std::int32_t y = 0; y < kHeight; ++y) {
        std::vector<std::uint32_t> samples;
        for (std::int32_t x = 0; x < image.width; ++x) {
            const std::uint32_t v = static_cast<std::uint32_t>(x * 4099 + y * 7919) % levels;
            samples.push_back(v);
            image.values.push_back(v);
            // With alpha, each level is followed by its own alpha sample, which the expected pixel
            // does not use.
            if (alpha) samples.push_back(static_cast<std::uint32_t>(x * 37 + y) % levels);
            std::uint32_t pixel = 0;
            // Grey levels widen by multiplying by 255 / (levels - 1): 255 at 1 bit, 0x55 at 2,
            // 0x11 at 4 and 1 at 8. The result is then copied into all three channels; a 16-bit
            // level keeps its high byte.
            if (type == png_test::ColourType::Palette) pixel = layout.palette[v];
            else if (bitDepth == 16) pixel = (v >> 8) * 0x010101u;
            else pixel = v * (255u / (levels - 1)) * 0x010101u;
            image.expected.pixels.push_back(pixel);
        }
        image.rows.push_back(Packed(samples, bitDepth));
    }
    return image;
}

TEST(PngFile, GreyAndPalettePixelsExpandExactly) {
    using png_test::ColourType;
    struct Case {
        ColourType type;
        int bitDepth;
        bool alpha;       // grey with an alpha sample after each level
        bool interlaced;
    };
    // Covers every grey depth, palette depths 1 to 8, grey with alpha at 8 and 16 bits, and
    // interlacing at several depths.
    const Case cases[] = {
        {ColourType::Grey, 1, false, false},    {ColourType::Grey, 2, false, true},
        {ColourType::Grey, 4, false, false},    {ColourType::Grey, 8, false, true},
        {ColourType::Grey, 16, false, false},   {ColourType::GreyAlpha, 8, true, false},
        {ColourType::GreyAlpha, 16, true, true}, {ColourType::Palette, 1, false, false},
        {ColourType::Palette, 2, false, false}, {ColourType::Palette, 4, false, true},
        {ColourType::Palette, 8, false, false},
    };
    const test::TempFolder folder;
    const auto path = folder.File("grey_palette.png");
    for (const Case& c : cases) {
        const LevelImage image = Levels(c.type, c.bitDepth, c.alpha, c.interlaced);
        // The colour type appears in the failure message as its number.
        const std::string what = "colour type " + std::to_string(static_cast<int>(c.type)) + ", " +
                                 std::to_string(c.bitDepth) + " bits" + (c.interlaced ? ", interlaced" : "");
        std::string error;
        ASSERT_TRUE(png_test::WriteRows(path, image.width, image.layout, image.rows, &error)) << what << ": " << error;
        Bitmap read;
        ASSERT_TRUE(ReadPngFile(path, read, &error)) << what << ": " << error;
        EXPECT_TRUE(SamePixels(read, image.expected)) << what;
    }
}

// A palette shorter than its depth can index leaves the other indices
// black, as no entry of the file's own.
TEST(PngFile, IndicesPastThePaletteReadBlack) {
    LevelImage image = Levels(png_test::ColourType::Palette, 2, false, false);
    // Three entries leave index 3 without one. The transparency list, four entries at 2 bits, is
    // dropped so that it is not longer than the palette.
    image.layout.palette.resize(3);
    image.layout.transparency.clear();
    for (std::size_t i = 0; i < image.values.size(); ++i) {
        if (image.values[i] == 3) image.expected.pixels[i] = 0;
    }
    // At least one pixel must use index 3, or the test would prove nothing.
    ASSERT_NE(std::count(image.values.begin(), image.values.end(), 3u), 0);
    const test::TempFolder folder;
    const auto path = folder.File("short_palette.png");
    std::string error;
    ASSERT_TRUE(png_test::WriteRows(path, image.width, image.layout, image.rows, &error)) << error;
    Bitmap read;
    ASSERT_TRUE(ReadPngFile(path, read, &error)) << error;
    EXPECT_TRUE(SamePixels(read, image.expected));
}

// A file of the test writer's, taken apart into its chunks, with the
// pixels it holds.
struct ChunkedImage {
    std::vector<png_test::Chunk> chunks;
    Bitmap expected;
};

enum class Base { Palette, Grey, Rgb, Rgba };

// Palette and grey bases are 4-bit 19 x 7 level images; RGB and RGBA bases are 13 x 11 at 8 bits,
// with the rest of the layout at its defaults. A writer failure is an EXPECT because this function
// returns a value, and it still fails the test.
ChunkedImage Chunked(Base base) {
    const test::TempFolder folder;
    const auto path = folder.File("base.png");
    ChunkedImage image;
    std::string error;
    if (base == Base::Palette || base == Base::Grey) {
        const LevelImage levels =
            Levels(base == Base::Palette ? png_test::ColourType::Palette : png_test::ColourType::Grey, 4, false, false);
        EXPECT_TRUE(png_test::WriteRows(path, levels.width, levels.layout, levels.rows, &error)) << error;
        image.expected = levels.expected;
    } else {
        png_test::Layout layout;
        layout.colourType = base == Base::Rgb ? png_test::ColourType::Rgb : png_test::ColourType::Rgba;
        image.expected = Varied(13, 11);
        EXPECT_TRUE(png_test::WriteRows(path, image.expected.width, layout,
                                        png_test::TrueColourRows(image.expected, base == Base::Rgba, 8), &error))
            << error;
    }
    // The chunks are held in memory, so the file is not needed after this.
    image.chunks = png_test::SplitChunks(png_test::ReadBytes(path));
    return image;
}

using Chunks = std::vector<png_test::Chunk>;

Chunks::iterator Find(Chunks& chunks, const std::string& type) {
    // Gives end() when no chunk has the type; the edits below dereference the result and so rely
    // on the base holding that chunk.
    return std::find_if(chunks.begin(), chunks.end(), [&](const png_test::Chunk& c) { return c.type == type; });
}

void InsertBefore(Chunks& chunks, const std::string& type, png_test::Chunk chunk) {
    // An absent type inserts at the end.
    chunks.insert(Find(chunks, type), std::move(chunk));
}

// Image data of `bytes` zero bytes: rows without filters of black pixels.
std::vector<std::uint8_t> ImageDataOfZeros(std::size_t bytes) { return png_test::Deflated(std::vector<std::uint8_t>(bytes, 0)); }

struct ChunkCase {
    const char* what;
    Base base;
    // A plain function pointer, so each edit is a lambda that captures nothing.
    void (*edit)(Chunks&);
};

// Chunks that say nothing about the stored pixels, well formed or not,
// image data split any way and bytes past the image read as the pixels
// stored: a reader that applies or trusts them (transparency, colour keys)
// misreads or refuses.
TEST(PngFile, ChunksThatHoldNoPixelsChangeNothingHoweverMalformed) {
    // The palette base is 4-bit with 16 entries, so 40 alphas are more than it has; in an RGB file
    // tRNS would name a colour key, which the reader must not apply.
    const ChunkCase cases[] = {
        {"tRNS before PLTE", Base::Palette,
         [](Chunks& c) {
             // Copied before erasing, since the erase destroys the chunk.
             const png_test::Chunk alphas = *Find(c, "tRNS");
             c.erase(Find(c, "tRNS"));
             InsertBefore(c, "PLTE", alphas);
         }},
        {"tRNS with more alphas than palette entries", Base::Palette,
         [](Chunks& c) { Find(c, "tRNS")->data.assign(40, 7); }},
        {"a colour key in tRNS", Base::Rgb, [](Chunks& c) { InsertBefore(c, "IDAT", {"tRNS", {0, 0, 0, 11, 0, 5}}); }},
        {"tRNS of the wrong length", Base::Rgb, [](Chunks& c) { InsertBefore(c, "IDAT", {"tRNS", {0, 1, 0, 2}}); }},
        {"tRNS in a file with alpha", Base::Rgba, [](Chunks& c) { InsertBefore(c, "IDAT", {"tRNS", {0, 1, 0, 2, 0, 3}}); }},
        {"PLTE in a grey file", Base::Grey, [](Chunks& c) { InsertBefore(c, "IDAT", {"PLTE", {1, 2, 3, 4, 5, 6}}); }},
        {"an ancillary chunk with a wrong checksum", Base::Rgb,
         [](Chunks& c) { InsertBefore(c, "IDAT", {"tEXt", {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'x'}, false}); }},
        {"image data in chunks of one byte, one of them empty", Base::Palette,
         [](Chunks& c) {
             const std::vector<std::uint8_t> data = Find(c, "IDAT")->data;
             const auto at = c.erase(Find(c, "IDAT"));
             Chunks pieces;
             for (std::uint8_t byte : data) pieces.push_back({"IDAT", {byte}});
             // An empty IDAT goes in after the third one-byte piece.
             pieces.insert(pieces.begin() + 3, {"IDAT", {}});
             c.insert(at, pieces.begin(), pieces.end());
         }},
        {"no IEND", Base::Rgba, [](Chunks& c) { c.erase(Find(c, "IEND")); }},
        {"image data going on past the image", Base::Rgb,
         [](Chunks& c) {
             std::vector<std::uint8_t> rows = png_test::Inflated(Find(c, "IDAT")->data);
             // 5000 bytes of 0x55 are added past the last row and recompressed; the reader must
             // stop at the image's size.
             rows.resize(rows.size() + 5000, 0x55);
             Find(c, "IDAT")->data = png_test::Deflated(rows);
         }},
    };
    for (const ChunkCase& c : cases) {
        ChunkedImage image = Chunked(c.base);
        c.edit(image.chunks);
        Bitmap read;
        std::string error;
        // Reads the joined bytes from memory; a refusal is reported and the next case still runs.
        if (!ReadPngData(png_test::JoinChunks(image.chunks), read, &error)) {
            ADD_FAILURE() << c.what << ": " << error;
            continue;
        }
        EXPECT_TRUE(SamePixels(read, image.expected)) << c.what;
    }
}

// Files whose pixels cannot be known, or would be known only to a reader
// that guesses, are refused with a reason in one line.
TEST(PngFile, FilesWhosePixelsCannotBeTrustedAreRefused) {
    // Base::Rgb is 13 x 11 pixels: rows of 1 + 39 bytes.
    const ChunkCase cases[] = {
        {"a wrong checksum on IDAT", Base::Rgb, [](Chunks& c) { Find(c, "IDAT")->rightCrc = false; }},
        {"a wrong checksum on PLTE", Base::Palette, [](Chunks& c) { Find(c, "PLTE")->rightCrc = false; }},
        {"a wrong checksum on IHDR", Base::Rgb, [](Chunks& c) { Find(c, "IHDR")->rightCrc = false; }},
        {"a critical chunk no reader knows", Base::Rgb, [](Chunks& c) { InsertBefore(c, "IDAT", {"CgBI", {0, 0, 0, 0}}); }},
        {"IHDR twice", Base::Rgb, [](Chunks& c) { InsertBefore(c, "IDAT", *Find(c, "IHDR")); }},
        {"a palette image without its palette", Base::Palette, [](Chunks& c) { c.erase(Find(c, "PLTE")); }},
        {"no image data", Base::Rgb, [](Chunks& c) { c.erase(Find(c, "IDAT")); }},
        {"image data parted by another chunk", Base::Rgb,
         [](Chunks& c) {
             auto data = Find(c, "IDAT");
             const std::vector<std::uint8_t> tail(data->data.begin() + 20, data->data.end());
             // The first IDAT keeps 20 bytes and the rest moves into a new IDAT after an inserted
             // tEXt, so the image data is no longer consecutive.
             data->data.resize(20);
             // insert returns the new tEXt's position, and the tail goes right after it.
             const auto at = c.insert(data + 1, {"tEXt", {'a', 0, 'b'}});
             c.insert(at + 1, {"IDAT", tail});
         }},
        {"image data short of the image", Base::Rgb, [](Chunks& c) { Find(c, "IDAT")->data = ImageDataOfZeros(10 * 40); }},
        {"a row with filter type 5", Base::Rgb,
         [](Chunks& c) {
             // Eleven rows of 40 bytes, all zero except the filter byte of the fourth row at
             // offset 120, set to 5, which is past the filter types 0 to 4 that PNG defines.
             std::vector<std::uint8_t> rows(11 * 40, 0);
             rows[3 * 40] = 5;
             Find(c, "IDAT")->data = png_test::Deflated(rows);
         }},
    };
    // The short case holds 10 of the 11 rows of 40 bytes.
    for (const ChunkCase& c : cases) {
        ChunkedImage image = Chunked(c.base);
        c.edit(image.chunks);
        Bitmap read;
        // A nonzero width is set first, so each case shows that the failing read clears the
        // bitmap.
        read.width = 4;
        std::string error;
        EXPECT_FALSE(ReadPngData(png_test::JoinChunks(image.chunks), read, &error)) << c.what;
        EXPECT_TRUE(read.Empty() && read.pixels.empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // The reason must fit on one line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": " << error;
    }
}

// Bytes in memory read as the file they came from; cut short they fail as
// the file would.
TEST(PngFile, BytesInMemoryReadAsTheirFile) {
    const Bitmap stored = Varied(29, 17);
    const test::TempFolder folder;
    const auto path = folder.File("bytes.png");
    ASSERT_TRUE(WritePngFile(path, stored));
    const std::vector<std::uint8_t> bytes = png_test::ReadBytes(path);

    Bitmap read;
    std::string error;
    ASSERT_TRUE(ReadPngData(bytes, read, &error)) << error;
    EXPECT_TRUE(SamePixels(read, stored));
    // The lengths are nothing at all, the 8-byte signature alone, a cut inside the first chunks,
    // half the file, and all but the 12-byte IEND chunk and one byte more.
    for (std::size_t length : {std::size_t{0}, std::size_t{8}, std::size_t{40}, bytes.size() / 2, bytes.size() - 13}) {
        read.width = 3;
        // first(length) views a prefix of the bytes, so each read sees only that many.
        EXPECT_FALSE(ReadPngData(std::span(bytes).first(length), read, &error)) << length;
        EXPECT_TRUE(read.Empty() && read.pixels.empty()) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

TEST(PngFile, RefusesToWriteAnInconsistentBitmap) {
    Bitmap bad;
    bad.width = 2;
    bad.height = 2;
    // A 2 x 2 bitmap needs four pixels, and three are given.
    bad.pixels = {1, 2, 3};
    const test::TempFolder folder;
    EXPECT_FALSE(WritePngFile(folder.File("bad.png"), bad));
}

}  // namespace
}  // namespace tovel::platform
