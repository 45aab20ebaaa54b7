/*
 * Checks Compare against a table of grey 10×10 bitmaps in which a leading run of pixels is
 * recoloured, so that each case sits on one side of the channel threshold or of the allowed
 * fraction. A second test checks that the difference picture marks exactly the changed pixels in
 * red and is empty across sizes.
 */
#include "screen_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovel::screens {
namespace {

// A width-by-height bitmap with every pixel set to colour; the count is multiplied in size_t so a
// large size cannot overflow int.
platform::Bitmap Plain(int width, int height, std::uint32_t colour) {
    platform::Bitmap b;
    b.width = width;
    b.height = height;
    b.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
    return b;
}

struct Case {
    const char* what;
    int width, height;
    int changed;              // pixels of `actual` changed, from the first on
    std::uint32_t colour;     // what they change to (the rest is 0x808080)
    bool within;
    std::int64_t differing;
};

// Against the 0x80 grey, 0xA8 is 40 off, which is at the threshold and does not count, while 0xA9
// is 41 off and does; 1% of 100 pixels allows one differing pixel, so the one-pixel case passes
// and the two-pixel cases fail.
constexpr Tolerance kTolerance{40, 0.01};  // 100 pixels: 1 may differ

const Case kCases[] = {
    {"identical", 10, 10, 0, 0x808080, true, 0},
    {"every pixel, each channel at the threshold", 10, 10, 100, 0xA8A8A8, true, 0},
    {"one pixel, blue just beyond it", 10, 10, 1, 0x8080A9, true, 1},
    {"two pixels, red just beyond it", 10, 10, 2, 0xA98080, false, 2},
    {"two pixels, green far beyond it", 10, 10, 2, 0x80FF80, false, 2},
    {"two pixels, darker", 10, 10, 2, 0x000000, false, 2},
    {"other size", 10, 9, 0, 0x808080, false, 0},
};

TEST(ScreenCompare, CountsPixelsBeyondTheChannelThresholdAgainstTheFraction) {
    const platform::Bitmap expected = Plain(10, 10, 0x808080);
    for (const Case& c : kCases) {
        platform::Bitmap actual = Plain(c.width, c.height, 0x808080);
        // Only the first `changed` pixels get the case's colour; the rest keep the grey of
        // expected.
        for (int i = 0; i < c.changed; ++i) actual.pixels[static_cast<std::size_t>(i)] = c.colour;
        const Comparison result = Compare(expected, actual, kTolerance);
        EXPECT_EQ(result.Within(kTolerance), c.within) << c.what;
        EXPECT_EQ(result.differing, c.differing) << c.what;
    }
}

TEST(ScreenCompare, DifferencePictureMarksExactlyTheDifferingPixelsInRed) {
    platform::Bitmap expected = Plain(4, 3, 0x000000);
    // Pixel 7 goes from 0 to 0x204060, at most 96 off in a channel and so beyond 40; pixel 2 goes
    // to white, 255 off, which is the largest delta checked below.
    expected.pixels[5] = 0x00FF0000;  // a red pixel that stays: faded, not marked
    platform::Bitmap actual = expected;
    actual.pixels[2] = 0x00FFFFFF;
    actual.pixels[7] = 0x00204060;
    const Comparison result = Compare(expected, actual, kTolerance);
    ASSERT_EQ(result.picture.width, 4);
    ASSERT_EQ(result.picture.height, 3);
    std::vector<std::size_t> marked;
    for (std::size_t i = 0; i < result.picture.pixels.size(); ++i) {
        if (result.picture.pixels[i] == 0x00FF0000u) marked.push_back(i);
    }
    EXPECT_EQ(marked, (std::vector<std::size_t>{2, 7}));
    EXPECT_EQ(result.largestChannelDelta, 255);
    EXPECT_TRUE(Compare(expected, Plain(3, 3, 0), kTolerance).picture.Empty()) << "no picture across sizes";
}

}  // namespace
}  // namespace tovel::screens
