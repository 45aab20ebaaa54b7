/*
 * Checks small pixel operations on images drawn from character art: copying an inclusive
 * rectangle, replacing pixels by whether they match a key colour within a per-channel tolerance,
 * finding the extreme pixel of a colour toward each edge, rectangle arithmetic, and drawing an
 * outline clipped to the image. Each test builds its own images, so no state is shared and no
 * order is needed.
 */
#include <gtest/gtest.h>

#include "image/draw_outline.h"
#include "image/find_edge_pixel.h"
#include "image/image_region.h"
#include "image/key_colour.h"
#include "image/rect_ops.h"
#include "test_images.h"

namespace tovel::image {
namespace {

using testing_images::Art;
using testing_images::At;

// Rectangles are left, top, right, bottom, with both ends inclusive: {1, 1, 2, 2} gives a 2 by 2
// copy whose (0,0) is source (1,1).
TEST(CopyImageRegionTest, CopiesInclusiveRectangleAndBlacksOutTheOutside) {
    const DibImage source = Art({"#..", ".#.", "..#"}, 0x00123456, 0x00ABCDEF);
    const DibImage inner = CopyImageRegion(source, {1, 1, 2, 2});
    ASSERT_EQ(inner.GetWidth(), 2);
    ASSERT_EQ(inner.GetHeight(), 2);
    EXPECT_EQ(At(inner, 0, 0), 0x00123456u);
    EXPECT_EQ(At(inner, 1, 0), 0x00ABCDEFu);
    EXPECT_EQ(At(inner, 1, 1), 0x00123456u);

    // Columns -1 to 1 and rows 2 to 3 keep a 3 by 2 size. Pixels off the source, like (0,0) from
    // (-1,2), come out black.
    const DibImage overhang = CopyImageRegion(source, {-1, 2, 1, 3});
    ASSERT_EQ(overhang.GetWidth(), 3);
    EXPECT_EQ(At(overhang, 0, 0), 0u);
    EXPECT_EQ(At(overhang, 1, 0), 0x00ABCDEFu);
    EXPECT_EQ(At(overhang, 2, 1), 0u);

    // Right before left, bottom before top, and a width that does not fit in 32 bits each give an
    // invalid image.
    for (const Rect& empty : {Rect{2, 0, 1, 2}, Rect{0, 3, 2, 2}, Rect{INT32_MIN, 0, INT32_MAX, 0}}) {
        EXPECT_FALSE(CopyImageRegion(source, empty).IsValid());
    }
    EXPECT_EQ(CopyImageRegion(source, {100, 100, 101, 101}).GetWidth(), 2);  // all outside: black
}

// Matching pixels are written as the key and the rest as the replacement argument. anyMatched
// reports whether any pixel matched.
TEST(KeyColourTest, TwoColoursWithInclusiveTolerance) {
    const DibImage source = Art({"#.", ".."}, 0x00101010, 0x00202020);
    const KeyedImage exact = KeyColour(source, 0x00101010, 0, 0);
    EXPECT_TRUE(exact.anyMatched);
    EXPECT_EQ(At(exact.image, 0, 0), 0x00101010u);
    EXPECT_EQ(At(exact.image, 1, 0), 0u);
    const KeyedImage wide = KeyColour(source, 0x00FFFFFF, 0x000000FF, 0xEF);
    EXPECT_TRUE(wide.anyMatched);  // 0xFF - 0x10 = 0xEF: inclusive
    EXPECT_EQ(At(wide.image, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(At(wide.image, 0, 1), 0x00FFFFFFu);
    // 0x101010 is within 0x10 of black and becomes black. 0x202020 is 0x20 away and gets the
    // replacement 0x0000FF.
    const KeyedImage narrow = KeyColour(source, 0x00000000, 0x000000FF, 0x10);
    EXPECT_EQ(At(narrow.image, 0, 0), 0u);
    EXPECT_EQ(At(narrow.image, 0, 1), 0x000000FFu);
    const KeyedImage none = KeyColour(source, 0x00FFFFFF, 0, 10);
    EXPECT_FALSE(none.anyMatched);
    EXPECT_FALSE(KeyColour(DibImage{}, 0, 0, 0).image.IsValid());
}

// Every pixel of a varied picture keyed at tolerances from none at all to
// more than any channel spans: each comes out as MatchesWithin says, at
// every channel's bounds.
TEST(KeyColourTest, EveryPixelAsMatchesWithinSays) {
    constexpr std::int32_t kSide = 23;
    DibImage source;
    ASSERT_TRUE(source.Create(kSide, kSide, 24));
    for (std::int32_t y = 0; y < kSide; ++y) {
        for (std::int32_t x = 0; x < kSide; ++x) {
            const auto v = static_cast<std::uint32_t>(x * 37 + y * 11);
            source.WritePixel(x, y, MakeColour(static_cast<std::uint8_t>(v * 7), static_cast<std::uint8_t>(x * 11 + 80),
                                               static_cast<std::uint8_t>(y * 11 + 90)));
        }
    }
    const Colour key = MakeColour(0xA0, 0xC8, 0xD2);
    // Negative values and values past 255 probe the ends of the range. MatchesWithin, fed channels
    // in blue, green, red order, is the reference for each pixel.
    for (int tolerance : {-300, -1, 0, 1, 10, 44, 120, 254, 255, 256, 100000}) {
        const KeyedImage keyed = KeyColour(source, key, 0x00123456, tolerance);
        bool any = false;
        for (std::int32_t y = 0; y < kSide; ++y) {
            for (std::int32_t x = 0; x < kSide; ++x) {
                const RgbQuad q = source.ReadPixel(x, y);
                const std::uint8_t bgr[3] = {q.blue, q.green, q.red};
                const bool match = MatchesWithin(bgr, key, tolerance);
                any = any || match;
                const RgbQuad out = keyed.image.ReadPixel(x, y);
                const Colour written = MakeColour(out.red, out.green, out.blue);
                EXPECT_EQ(written, match ? key : 0x00123456u) << tolerance << " at " << x << ", " << y;
            }
        }
        EXPECT_EQ(keyed.anyMatched, any) << tolerance;
    }
}

// White '#' pixels sit at (2,1), (1,2), (4,2) and (3,3), so each edge has one answer.
TEST(FindEdgePixelTest, EachEdgeWithExclusiveAndInclusiveBounds) {
    const DibImage img = Art({".....", "..#..", ".#..#", "...#."});
    const Rect all{0, 0, 5, 4};
    EXPECT_EQ(FindEdgePixel(img, 0x00FFFFFF, all, Edge::Leftmost, false, 0), (Point{1, 2}));
    EXPECT_EQ(FindEdgePixel(img, 0x00FFFFFF, all, Edge::Rightmost, false, 0), (Point{4, 2}));
    EXPECT_EQ(FindEdgePixel(img, 0x00FFFFFF, all, Edge::Topmost, false, 0), (Point{2, 1}));
    EXPECT_EQ(FindEdgePixel(img, 0x00FFFFFF, all, Edge::Bottommost, false, 0), (Point{3, 3}));
    // Right and bottom exclusive unless asked otherwise.
    EXPECT_EQ(FindEdgePixel(img, 0x00FFFFFF, {0, 0, 4, 3}, Edge::Rightmost, false, 0), (Point{2, 1}));
    EXPECT_EQ(FindEdgePixel(img, 0x00FFFFFF, {0, 0, 4, 3}, Edge::Rightmost, true, 0), (Point{4, 2}));
    EXPECT_EQ(FindEdgePixel(img, 0x00FFFFFF, {-10, -10, 100, 100}, Edge::Bottommost, true, 0), (Point{3, 3}));
    EXPECT_FALSE(FindEdgePixel(img, 0x00FFFFFF, {3, 0, 3, 4}, Edge::Topmost, false, 0));  // no column
    // Exclusive bottom 1 leaves only the blank row 0.
    EXPECT_FALSE(FindEdgePixel(img, 0x00FFFFFF, {0, 0, 5, 1}, Edge::Topmost, false, 0));
    EXPECT_FALSE(FindEdgePixel(img, 0x00F0F0F0, all, Edge::Topmost, false, 0));
    // 0xFF - 0xF0 = 15 per channel, so it matches only once the tolerance reaches 15.
    EXPECT_EQ(FindEdgePixel(img, 0x00F0F0F0, all, Edge::Topmost, false, 15), (Point{2, 1}));
}

TEST(RectOpsTest, CentreShiftAndNormalize) {
    // Half-way points round up: columns 10 to 13 give 11.5, hence 12.
    EXPECT_EQ(RectCentre({10, 20, 13, 20}), (Point{12, 20}));
    EXPECT_EQ(RectCentre({0, 0, 18, 18}), (Point{9, 9}));
    EXPECT_EQ(ShiftRect({1, 2, 3, 4}, 10, -2), (Rect{11, 0, 13, 2}));
    // Normalizing moves the rectangle to the origin, keeping right - left and bottom - top.
    EXPECT_EQ(NormalizeRect({5, 7, 9, 8}), (Rect{0, 0, 4, 1}));
}

TEST(DrawOutlineTest, ClosedOutlineClippedToImage) {
    DibImage img = Art({".....", ".....", ".....", "....."});
    // Right and bottom edges are drawn, so this two-row rectangle fills columns 1 to 3 of both
    // rows.
    DrawOutline(img, {1, 1, 3, 2});
    // Only the bottom edge's columns 3 and 4 on row 0 land inside the image.
    DrawOutline(img, {3, -5, 10, 0});  // mostly outside
    const auto bitmap = img.ToBitmapHandle();
    std::string drawn;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) drawn += At(img, x, y) == kOutlinePen ? 'g' : '.';
        drawn += '|';
    }
    EXPECT_EQ(drawn, "...gg|.ggg.|.ggg.|.....|");
}

}  // namespace
}  // namespace tovel::image
