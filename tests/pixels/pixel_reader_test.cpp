/*
 * Checks PixelReader against a fake desktop with one window whose image shows a cross icon twice,
 * the upper copy spoiled in one pixel, and the icon encoded as a 24-bit BMP under reference id
 * 101. Each test captures the window snapshot first. Copying, counting and template searches then
 * take window coordinates, and template hits come back as the match's centre. The BMP decoder is
 * also checked on bottom-up, top-down and damaged files.
 */
#include "screen/pixel_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/fake_desktop.h"
#include "screen/bmp_decode.h"
#include "screen/bmp_encode.h"
#include "test_images.h"

namespace tovel::screen {
namespace {

using testing_images::ArtBitmap;
using testing_images::At;

constexpr image::Colour kPurple = 0x00802080;

class PixelReaderTest : public ::testing::Test {
protected:
    PixelReaderTest() {
        // A cross icon and the window that shows it twice, once off by one pixel.
        icon = ArtBitmap({".#.", "###", ".#."}, 0x00FFFFFF, kPurple);
        iconFile = EncodeBmp24(icon);
        resources = {{101, iconFile.data(), iconFile.size()}};

        platform::Bitmap page = ArtBitmap(std::vector<std::string>(30, std::string(40, '.')), 0, 0x00336699);
        Paint(page, icon, 25, 4);
        Paint(page, icon, 10, 20);
        // Index 4 * 40 + 26 is (26,4), the white top of the copy at (25,4), so only the copy at
        // (10,20) matches exactly.
        page.pixels[static_cast<std::size_t>(4 * 40 + 26)] = 0;  // spoil the upper copy's top pixel
        platform::FakeWindow w;
        w.className = "Chrome_WidgetWin_1";
        w.outer = {100, 50, 139, 79};
        w.image = page;
        window = desktop.AddWindow(w);
    }

    static void Paint(platform::Bitmap& page, const platform::Bitmap& what, int x0, int y0) {
        for (int y = 0; y < what.height; ++y) {
            for (int x = 0; x < what.width; ++x) {
                page.pixels[static_cast<std::size_t>((y0 + y) * page.width + x0 + x)] = what.At(x, y);
            }
        }
    }

    platform::FakeDesktop desktop{Size{400, 300}};
    platform::Bitmap icon;
    std::vector<unsigned char> iconFile;
    std::vector<ResourceEntry> resources;
    platform::WindowId window = platform::kNoWindow;
};

TEST_F(PixelReaderTest, SnapshotCoversTheWindowPlusOnePixel) {
    PixelReader reader(desktop, ReferenceImages(resources));
    ASSERT_TRUE(reader.CaptureWindowSnapshot(window));
    EXPECT_EQ(reader.WindowSnapshot().GetWidth(), 41);
    EXPECT_EQ(reader.WindowSnapshot().GetHeight(), 31);
    // Region (1,1) is window (25,4), the upper cross's purple corner, and (2,2) is its white
    // centre.
    const image::DibImage region = reader.CopyRegion(window, {24, 3, 28, 7});
    EXPECT_EQ(At(region, 1, 1), kPurple);
    EXPECT_EQ(At(region, 2, 2), 0x00FFFFFFu);
    // The live screen is read in screen coordinates; an unknown window reads
    // the snapshot, never the screen.
    const image::DibImage live = reader.CopyScreenRegion({125, 54, 125, 54});
    EXPECT_EQ(At(live, 0, 0), kPurple);
    EXPECT_EQ(At(reader.CopyRegion(platform::kNoWindow, {24, 3, 28, 7}), 1, 1), kPurple);

    EXPECT_FALSE(reader.CaptureWindowSnapshot(9999));
    EXPECT_FALSE(reader.WindowSnapshot().IsValid());
}

TEST_F(PixelReaderTest, CountColourCountsWithinTolerance) {
    PixelReader reader(desktop, ReferenceImages(resources));
    ASSERT_TRUE(reader.CaptureWindowSnapshot(window));
    // {10, 20, 12, 22} holds the lower cross's five white pixels. 0xF0F0F0 is 15 away per channel,
    // so tolerance 14 counts none.
    EXPECT_EQ(reader.CountColour(window, 0x00FFFFFF, {10, 20, 12, 22}, 0), 5);
    EXPECT_EQ(reader.CountColour(window, 0x00F0F0F0, {10, 20, 12, 22}, 15), 5);
    EXPECT_EQ(reader.CountColour(window, 0x00F0F0F0, {10, 20, 12, 22}, 14), 0);
    // A rectangle with right before left counts nothing.
    EXPECT_EQ(reader.CountColour(window, 0x00FFFFFF, {12, 20, 10, 22}, 0), 0);
}

TEST_F(PixelReaderTest, FindTemplateUsesSharedToleranceAndWindowCoordinates) {
    PixelReader reader(desktop, ReferenceImages(resources));
    ASSERT_TRUE(reader.CaptureWindowSnapshot(window));
    const Rect all{0, 0, 39, 29};
    // With no misses allowed, only the lower copy matches, reported at its centre (10,20) + (1,1).
    EXPECT_EQ(reader.FindTemplate(window, 101, all, 0), (Point{11, 21}));
    // 12 % of nine pixels is 1.08, truncated to one miss, so the spoiled upper copy qualifies and
    // wins by lying higher.
    EXPECT_EQ(reader.FindTemplate(window, 101, all, 12), (Point{26, 5}));  // one miss of nine allowed
    EXPECT_EQ(reader.FindTemplate(window, 101, {5, 15, 20, 29}, 0), (Point{11, 21}));
    EXPECT_FALSE(reader.FindTemplate(window, 197, all, 100));  // no such reference
    {
        ScopedChannelTolerance tolerance(reader, 255);
        EXPECT_EQ(reader.ChannelTolerance(), 255);
        // With every channel allowed to differ by 255, the first candidate, at (0,0), matches, and
        // its centre is (1,1).
        EXPECT_EQ(reader.FindTemplate(window, 101, all, 0), (Point{1, 1}));
    }
    EXPECT_EQ(reader.ChannelTolerance(), 0);
    EXPECT_FALSE(reader.FindTemplate(window, 101, {0, 0, 1, 29}, 100));  // region narrower than the icon
}

TEST(ReferenceImagesTest, EmbeddedTableLacksUnknownIds) {
    EXPECT_FALSE(ReferenceImages().Load(197).has_value());
}

TEST(BmpDecodeTest, ReadsBottomUpAndTopDownAndRejectsDamage) {
    const platform::Bitmap b = ArtBitmap({"#..", ".#."}, 0x00123456, 0x00654321);
    std::vector<unsigned char> file = EncodeBmp24(b);
    const auto decoded = DecodeBmp(file);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixels, b.pixels);

    // The same picture stored top-down (negative height, rows swapped).
    std::vector<unsigned char> topDown = file;
    const std::int32_t negative = -2;
    // Bytes 22 to 25 hold the info header's height. A negative height means the rows run top-down.
    std::memcpy(&topDown[22], &negative, 4);
    // Pixel data starts at byte 54, and each 3-pixel row is 9 bytes padded to 12, so these copies
    // swap the two rows.
    std::memcpy(&topDown[54], &file[54 + 12], 12);
    std::memcpy(&topDown[54 + 12], &file[54], 12);
    ASSERT_TRUE(DecodeBmp(topDown).has_value());
    EXPECT_EQ(DecodeBmp(topDown)->pixels, b.pixels);

    file.resize(file.size() - 1);
    EXPECT_FALSE(DecodeBmp(file).has_value());
    EXPECT_FALSE(DecodeBmp({}).has_value());
}

}  // namespace
}  // namespace tovel::screen
