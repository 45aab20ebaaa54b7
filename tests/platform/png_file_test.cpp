#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "png_test_files.h"

namespace tovel::platform {
namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("tovel_png_" + std::to_string(::getpid()) + name)).string();
}

TEST(PngFile, RoundTripKeepsEveryChannelExact) {
    Bitmap in;
    in.width = 3;
    in.height = 2;
    in.pixels = {0x000000, 0xFFFFFF, 0x123456, 0xFF0000, 0x00FF00, 0x0000FE};
    const auto path = TempPath("round.png");
    ASSERT_TRUE(WritePngFile(path, in));
    Bitmap out;
    ASSERT_TRUE(ReadPngFile(path, out));
    EXPECT_EQ(out.width, 3);
    EXPECT_EQ(out.height, 2);
    EXPECT_EQ(out.pixels, in.pixels);
    EXPECT_EQ(out.At(2, 0), 0x123456u);
    std::filesystem::remove(path);
}

TEST(PngFile, UnreadableFilesGiveAnEmptyBitmapAndAReason) {
    const auto garbage = TempPath("garbage.png");
    std::ofstream(garbage) << "not a png at all";
    for (const auto& path : {garbage, TempPath("missing.png")}) {
        Bitmap out;
        out.width = 5;
        std::string error;
        EXPECT_FALSE(ReadPngFile(path, out, &error)) << path;
        EXPECT_TRUE(out.Empty());
        EXPECT_FALSE(error.empty());
    }
    std::filesystem::remove(garbage);
}

std::string Hex(std::uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", word);
    return text;
}

// Where two bitmaps first differ, or success when they hold the same pixels.
::testing::AssertionResult SamePixels(const Bitmap& read, const Bitmap& expected) {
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
    const Bitmap stored = Varied(37, 23);
    const auto path = TempPath("layout.png");
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(png_test::WriteRows(path, stored.width, c.layout, png_test::TrueColourRows(stored, c.alpha, c.bitDepth),
                                        &error))
            << c.what << ": " << error;
        Bitmap read;
        ASSERT_TRUE(ReadPngFile(path, read, &error)) << c.what << ": " << error;
        EXPECT_TRUE(SamePixels(read, stored)) << c.what;
    }
    std::filesystem::remove(path);
}

// One row of samples packed as the file stores them.
png_test::Row Packed(const std::vector<std::uint32_t>& samples, int bitDepth) {
    png_test::Row row;
    if (bitDepth >= 8) {
        for (std::uint32_t s : samples) {
            if (bitDepth == 16) row.push_back(static_cast<std::uint8_t>(s >> 8));
            row.push_back(static_cast<std::uint8_t>(s));
        }
        return row;
    }
    const int perByte = 8 / bitDepth;
    row.assign((samples.size() + static_cast<std::size_t>(perByte) - 1) / static_cast<std::size_t>(perByte), 0);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const int shift = 8 - bitDepth * (static_cast<int>(i % static_cast<std::size_t>(perByte)) + 1);
        row[i / static_cast<std::size_t>(perByte)] |= static_cast<std::uint8_t>(samples[i] << shift);
    }
    return row;
}

// Grey levels widen to 8 bits by repeating their bits (a 2-bit 1 is 0x55),
// 16-bit ones keep their high byte; palette indices become their entry.
TEST(PngFile, GreyAndPalettePixelsExpandExactly) {
    using png_test::ColourType;
    struct Case {
        ColourType type;
        int bitDepth;
        bool alpha;       // grey with an alpha sample after each level
        bool interlaced;
    };
    const Case cases[] = {
        {ColourType::Grey, 1, false, false},    {ColourType::Grey, 2, false, true},
        {ColourType::Grey, 4, false, false},    {ColourType::Grey, 8, false, true},
        {ColourType::Grey, 16, false, false},   {ColourType::GreyAlpha, 8, true, false},
        {ColourType::GreyAlpha, 16, true, true}, {ColourType::Palette, 1, false, false},
        {ColourType::Palette, 2, false, false}, {ColourType::Palette, 4, false, true},
        {ColourType::Palette, 8, false, false},
    };
    constexpr std::int32_t kWidth = 19;
    constexpr std::int32_t kHeight = 7;
    const auto path = TempPath("grey_palette.png");
    for (const Case& c : cases) {
        const std::uint32_t levels = c.bitDepth == 16 ? 65536u : 1u << c.bitDepth;
        png_test::Layout layout;
        layout.colourType = c.type;
        layout.bitDepth = c.bitDepth;
        layout.interlaced = c.interlaced;
        layout.gamma = 1.0;
        if (c.type == ColourType::Palette) {
            for (std::uint32_t i = 0; i < levels; ++i) layout.palette.push_back((i * 0x9E3779B1u >> 8) & 0xFFFFFFu);
            for (std::uint32_t i = 0; i < levels && i < 5; ++i) layout.transparency.push_back(static_cast<std::uint8_t>(i * 60));
        }
        Bitmap expected;
        expected.width = kWidth;
        expected.height = kHeight;
        std::vector<png_test::Row> rows;
        for (std::int32_t y = 0; y < kHeight; ++y) {
            std::vector<std::uint32_t> samples;
            for (std::int32_t x = 0; x < kWidth; ++x) {
                const std::uint32_t v = static_cast<std::uint32_t>(x * 4099 + y * 7919) % levels;
                samples.push_back(v);
                if (c.alpha) samples.push_back(static_cast<std::uint32_t>(x * 37 + y) % levels);
                std::uint32_t pixel = 0;
                if (c.type == ColourType::Palette) pixel = layout.palette[v];
                else if (c.bitDepth == 16) pixel = (v >> 8) * 0x010101u;
                else pixel = v * (255u / (levels - 1)) * 0x010101u;
                expected.pixels.push_back(pixel);
            }
            rows.push_back(Packed(samples, c.bitDepth));
        }
        const std::string what = "colour type " + std::to_string(static_cast<int>(c.type)) + ", " +
                                 std::to_string(c.bitDepth) + " bits" + (c.interlaced ? ", interlaced" : "");
        std::string error;
        ASSERT_TRUE(png_test::WriteRows(path, kWidth, layout, rows, &error)) << what << ": " << error;
        Bitmap read;
        ASSERT_TRUE(ReadPngFile(path, read, &error)) << what << ": " << error;
        EXPECT_TRUE(SamePixels(read, expected)) << what;
    }
    std::filesystem::remove(path);
}

// Bytes in memory read as the file they came from; cut short they fail as
// the file would.
TEST(PngFile, BytesInMemoryReadAsTheirFile) {
    const Bitmap stored = Varied(29, 17);
    const auto path = TempPath("bytes.png");
    ASSERT_TRUE(WritePngFile(path, stored));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);

    Bitmap read;
    std::string error;
    ASSERT_TRUE(ReadPngData(bytes, read, &error)) << error;
    EXPECT_TRUE(SamePixels(read, stored));
    for (std::size_t length : {std::size_t{0}, std::size_t{8}, std::size_t{40}, bytes.size() / 2, bytes.size() - 13}) {
        read.width = 3;
        EXPECT_FALSE(ReadPngData(std::span(bytes).first(length), read, &error)) << length;
        EXPECT_TRUE(read.Empty() && read.pixels.empty()) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
}

TEST(PngFile, RefusesToWriteAnInconsistentBitmap) {
    Bitmap bad;
    bad.width = 2;
    bad.height = 2;
    bad.pixels = {1, 2, 3};
    EXPECT_FALSE(WritePngFile(TempPath("bad.png"), bad));
}

}  // namespace
}  // namespace tovel::platform
