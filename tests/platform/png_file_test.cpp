#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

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

TEST(PngFile, RefusesToWriteAnInconsistentBitmap) {
    Bitmap bad;
    bad.width = 2;
    bad.height = 2;
    bad.pixels = {1, 2, 3};
    EXPECT_FALSE(WritePngFile(TempPath("bad.png"), bad));
}

}  // namespace
}  // namespace tovel::platform
