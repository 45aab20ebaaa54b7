#include "image/dib_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace tovel::image {
namespace {

platform::Bitmap MakeBitmap(std::int32_t width, std::int32_t height) {
    platform::Bitmap b;
    b.width = width;
    b.height = height;
    for (std::int32_t i = 0; i < width * height; ++i) {
        b.pixels.push_back(static_cast<std::uint32_t>(i * 0x010305 + 0x112233) & 0x00FFFFFFu);
    }
    return b;
}

struct LayoutCase {
    std::int32_t width, height, bitsAsked, bitsGot;
    std::uint32_t stride, paletteEntries;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, CreateChoosesDepthStrideAndBlockSize) {
    const LayoutCase c = GetParam();
    DibImage image;
    ASSERT_NE(image.Create(c.width, c.height, c.bitsAsked, 0), nullptr);
    EXPECT_EQ(image.GetBpp(), c.bitsGot);
    EXPECT_EQ(image.GetRowStride(), c.stride);
    EXPECT_EQ(image.HasPalette(), c.paletteEntries != 0);
    EXPECT_EQ(image.Header().clrUsed, c.paletteEntries);
    EXPECT_EQ(image.Header().sizeImage, c.stride * static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(image.Block().size(), 40 + 4 * c.paletteEntries + c.stride * static_cast<std::uint32_t>(c.height));
    EXPECT_EQ(image.Header().xPelsPerMeter, 3780);
    EXPECT_EQ(image.Header().planes, 1);
    // The block opens with a copy of the header, and the palette starts black.
    EXPECT_EQ(std::memcmp(image.Block().data(), &image.Header(), 40), 0);
    for (std::uint32_t i = 0; i < c.paletteEntries; ++i) EXPECT_EQ(image.GetPaletteColour(i), RgbQuad{});
}

INSTANTIATE_TEST_SUITE_P(Depths, LayoutTest,
                         ::testing::Values(LayoutCase{1, 1, 24, 24, 4, 0},   // 44-byte block
                                           LayoutCase{5, 2, 24, 24, 16, 0},  //
                                           LayoutCase{5, 1, 1, 1, 4, 2},     //
                                           LayoutCase{33, 1, 1, 1, 8, 2},    //
                                           LayoutCase{3, 3, 2, 4, 4, 16},    //
                                           LayoutCase{9, 1, 3, 4, 8, 16},    //
                                           LayoutCase{5, 1, 8, 8, 8, 256},   //
                                           LayoutCase{2, 2, 16, 24, 8, 0},   //
                                           LayoutCase{2, 2, 32, 24, 8, 0}));

TEST(DibImageTest, CreateRefusesEmptyNegativeAndAbsurdSizes) {
    DibImage image;
    ASSERT_NE(image.Create(4, 4, 24), nullptr);
    for (auto [w, h] : {std::pair{10, 0}, {0, 10}, {-3, 5}, {5, -3}, {100000, 100000}, {INT32_MAX, INT32_MAX}}) {
        EXPECT_EQ(image.Create(w, h, 24), nullptr) << w << "x" << h;
        EXPECT_FALSE(image.IsValid());
        EXPECT_TRUE(image.Block().empty());
        EXPECT_EQ(image.GetRow(0), nullptr);
    }
}

TEST(DibImageTest, RowsAreStoredBottomUp) {
    DibImage image;
    ASSERT_TRUE(image.FromBitmapHandle(MakeBitmap(3, 4)));
    EXPECT_EQ(image.GetRow(0), image.Block().data() + 40);
    EXPECT_EQ(image.GetRow(4), nullptr);
    EXPECT_EQ(image.GetRow(-1), nullptr);
    // Stored row height-1 is the top line of the picture.
    const std::uint8_t* top = image.GetRow(3);
    const std::uint32_t topLeft = MakeBitmap(3, 4).At(0, 0);
    EXPECT_EQ(top[0], topLeft & 0xFF);
    EXPECT_EQ(top[2], (topLeft >> 16) & 0xFF);
    const RgbQuad q = image.ReadPixel(0, 3);
    EXPECT_EQ(q.blue, topLeft & 0xFF);
    const std::uint32_t bottomLeft = MakeBitmap(3, 4).At(0, 3);
    EXPECT_EQ(image.ReadPixel(0, 0).green, (bottomLeft >> 8) & 0xFF);
}

TEST(DibImageTest, BitmapRoundTripKeepsEveryPixel) {
    const platform::Bitmap original = MakeBitmap(7, 5);
    DibImage image;
    ASSERT_TRUE(image.FromBitmapHandle(original));
    EXPECT_EQ(image.GetBpp(), 24);
    const auto back = image.ToBitmapHandle();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, original.pixels);
}

// Rows are packed several pixels at a time: every width up to two groups and
// a remainder, with bits set in the byte a pixel word does not store, must
// come out pixel for pixel with zero padding; a second bitmap of the same
// size into the same image (the snapshot kept from scan to scan) as well.
TEST(DibImageTest, EveryWidthStoresEachPixelAndZeroPadding) {
    for (std::int32_t width = 1; width <= 11; ++width) {
        DibImage image;
        for (std::uint32_t high : {0x00000000u, 0xFF000000u}) {
            platform::Bitmap bitmap = MakeBitmap(width, 3);
            for (std::uint32_t& p : bitmap.pixels) p = (p ^ (high >> 7)) | high;
            ASSERT_TRUE(image.FromBitmapHandle(bitmap)) << width;
            for (std::int32_t y = 0; y < 3; ++y) {
                const std::uint8_t* row = image.GetRow(2 - y);
                for (std::int32_t x = 0; x < width; ++x) {
                    const std::uint32_t p = bitmap.At(x, y);
                    EXPECT_EQ(row[3 * x], p & 0xFF) << width << " " << x << " " << y;
                    EXPECT_EQ(row[3 * x + 1], (p >> 8) & 0xFF) << width << " " << x << " " << y;
                    EXPECT_EQ(row[3 * x + 2], (p >> 16) & 0xFF) << width << " " << x << " " << y;
                }
                for (std::uint32_t k = 3 * static_cast<std::uint32_t>(width); k < image.GetRowStride(); ++k) {
                    EXPECT_EQ(row[k], 0) << width << " padding " << k;
                }
            }
        }
    }
}

// A bitmap of another size replaces the image's block; one that cannot be
// read leaves the image empty, whatever it held before.
TEST(DibImageTest, FromBitmapHandleFollowsTheSizeAndEmptiesOnFailure) {
    DibImage image;
    ASSERT_TRUE(image.FromBitmapHandle(MakeBitmap(6, 4)));
    ASSERT_TRUE(image.FromBitmapHandle(MakeBitmap(3, 5)));
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 5);
    EXPECT_EQ(image.ToBitmapHandle()->pixels, MakeBitmap(3, 5).pixels);
    platform::Bitmap shortOne = MakeBitmap(3, 5);
    shortOne.pixels.resize(4);
    EXPECT_FALSE(image.FromBitmapHandle(shortOne));
    EXPECT_FALSE(image.IsValid());
}

// A capture may hand a row over in runs: runs side by side make the image
// FromBitmapHandle makes of the whole; a run reaching outside the image, or
// a row outside it, writes nothing.
TEST(DibImageTest, RowsPackedInRunsMatchTheWholeBitmap) {
    const platform::Bitmap bitmap = MakeBitmap(9, 4);
    DibImage whole;
    ASSERT_TRUE(whole.FromBitmapHandle(bitmap));
    DibImage runs;
    ASSERT_TRUE(runs.ShapeTopDown24(9, 4));
    for (std::int32_t y = 0; y < 4; ++y) {
        const platform::PixelWord* row = bitmap.pixels.data() + 9 * y;
        runs.PackTopDownRow(y, 5, row + 5, 4);
        runs.PackTopDownRow(y, 0, row, 5);
    }
    const std::vector<std::uint8_t> before(runs.Block().begin(), runs.Block().end());
    const platform::PixelWord stray[10] = {};
    for (const auto& [y, x, count] : {std::tuple{0, 5, 5}, {0, -1, 2}, {-1, 0, 9}, {4, 0, 9}, {1, 0, 10}, {2, 3, -1}}) {
        runs.PackTopDownRow(y, x, stray, count);
    }
    EXPECT_TRUE(std::equal(before.begin(), before.end(), runs.Block().begin(), runs.Block().end()))
        << "a run outside the image changed it";
    EXPECT_TRUE(std::equal(whole.Block().begin(), whole.Block().end(), runs.Block().begin(), runs.Block().end()));
    // The same size again keeps the block; a size no image may have empties it.
    const std::uint8_t* block = runs.Block().data();
    ASSERT_TRUE(runs.ShapeTopDown24(9, 4));
    EXPECT_EQ(runs.Block().data(), block);
    EXPECT_FALSE(runs.ShapeTopDown24(0, 4));
    EXPECT_FALSE(runs.IsValid());
}

TEST(DibImageTest, FromBitmapHandleRejectsEmptyAndShortBitmaps) {
    DibImage image;
    EXPECT_FALSE(image.FromBitmapHandle(platform::Bitmap{}));
    platform::Bitmap shortOne = MakeBitmap(4, 4);
    shortOne.pixels.resize(10);
    EXPECT_FALSE(image.FromBitmapHandle(shortOne));
    EXPECT_FALSE(image.IsValid());
    EXPECT_FALSE(image.ToBitmapHandle().has_value());
}

TEST(DibImageTest, ReadOutsideFallsBackToBottomLeftOrZero) {
    DibImage empty;
    EXPECT_EQ(empty.ReadPixel(-1, 0), RgbQuad{});
    EXPECT_EQ(empty.ReadPixel(0, 0), RgbQuad{});

    DibImage image;
    ASSERT_TRUE(image.FromBitmapHandle(MakeBitmap(4, 3)));
    const RgbQuad bottomLeft = image.ReadPixel(0, 0);
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, 3}, {0, -1}, {INT32_MIN, INT32_MAX}}) {
        EXPECT_EQ(image.ReadPixel(x, y, true), bottomLeft) << x << "," << y;
    }
}

TEST(DibImageTest, WritePixelStoresBlueGreenRed) {
    DibImage image;
    ASSERT_NE(image.Create(2, 2, 24), nullptr);
    image.WritePixel(1, 1, 0x000000FF);  // red
    const std::uint8_t* p = image.GetRow(1) + 3;
    EXPECT_EQ(p[0], 0x00);
    EXPECT_EQ(p[1], 0x00);
    EXPECT_EQ(p[2], 0xFF);
    EXPECT_EQ(image.ReadPixel(1, 1), (RgbQuad{0, 0, 0xFF, 0}));
    // Outside the image nothing is written and nothing breaks.
    image.WritePixel(2, 0, 0x00FFFFFF);
    image.WritePixel(-1, -1, 0x00FFFFFF);
    DibImage empty;
    empty.WritePixel(0, 0, 0x00FFFFFF);
}

TEST(DibImageTest, IndexedWritePicksNearestPaletteEntry) {
    DibImage image;
    ASSERT_NE(image.Create(9, 2, 4), nullptr);
    std::memset(image.GetRow(0), 0, image.GetRowStride());
    image.SetPaletteColour(1, {0, 0, 200, 0});    // dark red
    image.SetPaletteColour(2, {0, 0, 200, 0});    // same colour later: never chosen
    image.SetPaletteColour(3, {250, 250, 250, 0});
    image.WritePixel(0, 0, 0x000000C8);  // exactly entry 1
    image.WritePixel(1, 0, 0x000000F0);  // nearest: entry 1
    image.WritePixel(2, 0, 0x00F0F0F0);  // nearest: entry 3
    image.WritePixel(8, 1, 0x00101010);  // nearest: entry 0 (black)
    EXPECT_EQ(image.ReadPixel(0, 0), (RgbQuad{0, 0, 200, 0}));
    EXPECT_EQ(image.ReadPixel(1, 0), (RgbQuad{0, 0, 200, 0}));
    EXPECT_EQ(image.ReadPixel(2, 0), (RgbQuad{250, 250, 250, 0}));
    EXPECT_EQ(image.ReadPixel(8, 1), RgbQuad{});
    // Even column in the high nibble.
    EXPECT_EQ(image.GetRow(0)[0], 0x11);
    EXPECT_EQ(image.GetRow(0)[1], 0x30);

    // The one-colour cache must not outlive a palette change.
    image.WritePixel(3, 0, 0x00F0F0F0);
    image.SetPaletteColour(4, {0xF0, 0xF0, 0xF0, 0});
    image.WritePixel(4, 0, 0x00F0F0F0);
    EXPECT_EQ(image.GetRow(0)[2], 0x40);
}

TEST(DibImageTest, OneBitPixelsPackMostSignificantFirst) {
    DibImage image;
    ASSERT_NE(image.Create(10, 1, 1), nullptr);
    std::memset(image.GetRow(0), 0, image.GetRowStride());
    image.SetPaletteColour(1, {255, 255, 255, 0});
    image.WritePixel(0, 0, 0x00FFFFFF);
    image.WritePixel(9, 0, 0x00EEEEEE);
    EXPECT_EQ(image.GetRow(0)[0], 0x80);
    EXPECT_EQ(image.GetRow(0)[1], 0x40);
    const auto bitmap = image.ToBitmapHandle();
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->At(0, 0), 0x00FFFFFFu);
    EXPECT_EQ(bitmap->At(1, 0), 0u);
}

TEST(DibImageTest, MoveLeavesSourceEmpty) {
    DibImage a;
    ASSERT_TRUE(a.FromBitmapHandle(MakeBitmap(2, 2)));
    const RgbQuad corner = a.ReadPixel(1, 1);
    DibImage b = std::move(a);
    EXPECT_FALSE(a.IsValid());  // NOLINT(bugprone-use-after-move): checked on purpose
    EXPECT_EQ(b.ReadPixel(1, 1), corner);
    EXPECT_TRUE(b.Release());
    EXPECT_FALSE(b.IsValid());
}

}  // namespace
}  // namespace tovel::image
