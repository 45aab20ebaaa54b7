/*
 * Tests CTransBmp, which draws a QImage through a QPainter with only exact white treated as
 * transparent. It can draw at natural size or stretched into a target rectangle, and it reports
 * its size and a 1-bit mask of the white pixels. Each drawing test paints onto an 8 x 8 red canvas
 * at (2, 3), so counting the red pixels left shows how many the picture covered.
 */
#include "ui/trans_bitmap.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace tovel::ui {
namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kNearWhite = 0xFFFEFFFF;  // RGB 254, 255, 255
constexpr QRgb kBlue = 0xFF0000FF;

QImage Filled(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Draws `picture` onto a red 8x8 canvas at (2, 3), or stretched into
// (2, 3, 4, 4) when `stretched`, and returns the canvas.
QImage DrawOnRed(const QImage& picture, bool stretched) {
    // Red never occurs in the pictures, so every non-red pixel was put there by the drawing.
    QImage canvas = Filled({8, 8}, kRed);
    QPainter painter(&canvas);
    const CTransBmp bitmap(picture);
    if (stretched) {
        bitmap.DrawStretched(painter, 2, 3, 4, 4);
    } else {
        bitmap.Draw(painter, 2, 3);
    }
    // Ending the painter before returning makes sure all drawing has landed in the canvas that is
    // handed back.
    painter.end();
    return canvas;
}

int CountPixels(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
    return count;
}

TEST(CTransBmp, OnlyExactWhiteIsTransparent) {
    struct Case {
        const char* name;
        QRgb pictureColour;
        int redLeft;  // red pixels of the 64 after drawing a 2x2 (or 4x4 stretched) picture
    };
    // A 2 x 2 picture covers 4 of the 64 pixels, leaving 60 red; all white covers none, leaving
    // 64.
    const Case cases[] = {
        {"all white draws nothing", kWhite, 64},
        {"near-white is opaque", kNearWhite, 60},
        {"no white covers its rectangle", kBlue, 60},
    };
    for (const auto& c : cases) {
        const QImage drawn = DrawOnRed(Filled({2, 2}, c.pictureColour), false);
        EXPECT_EQ(CountPixels(drawn, kRed), c.redLeft) << c.name;
        if (c.pictureColour != kWhite) {
            EXPECT_EQ(drawn.pixel(2, 3), c.pictureColour) << c.name;
            EXPECT_EQ(drawn.pixel(3, 4), c.pictureColour) << c.name;
        }
    }
}

// Picture layout: white, blue on the top row and near-white, white below; drawn at (2, 3), only
// the two non-white pixels replace red, so 62 red remain.
TEST(CTransBmp, MixedPictureKeepsTheDestinationUnderWhite) {
    QImage picture = Filled({2, 2}, kWhite);
    picture.setPixel(1, 0, kBlue);
    picture.setPixel(0, 1, kNearWhite);
    const QImage drawn = DrawOnRed(picture, false);
    EXPECT_EQ(drawn.pixel(2, 3), kRed);
    EXPECT_EQ(drawn.pixel(3, 3), kBlue);
    EXPECT_EQ(drawn.pixel(2, 4), kNearWhite);
    EXPECT_EQ(drawn.pixel(3, 4), kRed);
    EXPECT_EQ(CountPixels(drawn, kRed), 62);
}

TEST(CTransBmp, StretchedDrawingKeepsTransparencyAndCoversTheTarget) {
    // The 2 x 2 picture is stretched into a 4 x 4 target, so an opaque one covers 16 pixels, from
    // (2, 3) through (5, 6), and leaves (6, 7) red.
    const QImage white = DrawOnRed(Filled({2, 2}, kWhite), true);
    EXPECT_EQ(CountPixels(white, kRed), 64);

    const QImage blue = DrawOnRed(Filled({2, 2}, kBlue), true);
    EXPECT_EQ(CountPixels(blue, kBlue), 16);
    EXPECT_EQ(blue.pixel(2, 3), kBlue);
    EXPECT_EQ(blue.pixel(5, 6), kBlue);
    EXPECT_EQ(blue.pixel(6, 7), kRed);
}

TEST(CTransBmp, StretchedDrawingIsSmooth) {
    // A black and a white column stretched eight times wide: smooth filtering
    // leaves in-between greys near the edge, a plain pixel copy would not.
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, 0xFF000000);
    picture.setPixel(1, 0, 0xFF202020);
    QImage canvas = Filled({16, 1}, kRed);
    QPainter painter(&canvas);
    CTransBmp(picture).DrawStretched(painter, 0, 0, 16, 1);
    painter.end();
    bool inBetween = false;
    for (int x = 0; x < 16; ++x) {
        // Any grey strictly between the two column colours can only come from filtering that
        // blends them.
        const int grey = qGray(canvas.pixel(x, 0));
        inBetween = inBetween || (grey > 0 && grey < 0x20);
    }
    EXPECT_TRUE(inBetween);
}

// Near-white at (1, 1) must stay 0 in the mask; only the two exact whites are set to 1.
TEST(CTransBmp, MaskMarksWhitePixelsAndSizeComesFromThePicture) {
    QImage picture = Filled({3, 2}, kBlue);
    picture.setPixel(0, 0, kWhite);
    picture.setPixel(2, 1, kWhite);
    picture.setPixel(1, 1, kNearWhite);
    const CTransBmp bitmap(picture);
    EXPECT_EQ(bitmap.Size(), QSize(3, 2));
    const QImage mask = bitmap.CreateMask();
    ASSERT_EQ(mask.size(), QSize(3, 2));
    EXPECT_EQ(mask.depth(), 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const bool white = (x == 0 && y == 0) || (x == 2 && y == 1);
            EXPECT_EQ(mask.pixelIndex(x, y), white ? 1 : 0) << x << "," << y;
        }
}

// A default-constructed bitmap is null, has a null mask and leaves all 64 red pixels in both
// drawing modes.
TEST(CTransBmp, EmptyPictureDrawsNothing) {
    const CTransBmp empty;
    EXPECT_TRUE(empty.IsNull());
    EXPECT_TRUE(empty.CreateMask().isNull());
    EXPECT_EQ(CountPixels(DrawOnRed(QImage(), false), kRed), 64);
    EXPECT_EQ(CountPixels(DrawOnRed(QImage(), true), kRed), 64);
}

}  // namespace
}  // namespace tovel::ui
