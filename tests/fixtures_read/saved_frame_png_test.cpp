// A saved frame is read as the pixels it holds, whatever PNG layout and
// colour chunks the tool that saved it chose.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/png_file.h"
#include "png_test_files.h"
#include "temp_folder.h"
#include "read_session.h"
#include "table_frame.h"

namespace tovel::tools {
namespace {

namespace png_test = platform::png_test;

std::size_t DifferentPixels(const platform::Bitmap& a, const platform::Bitmap& b) {
    // A size mismatch returns both counts added, so it never counts as zero differences. For
    // example, 2x2 against 3x2 gives 4 + 6 = 10.
    if (a.width != b.width || a.height != b.height) return a.pixels.size() + b.pixels.size();
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i] ? 1 : 0;
    return count;
}

// The fields of two readings that differ, each with both values; empty
// when the readings are the same.
std::string Differences(const nlohmann::ordered_json& read, const nlohmann::ordered_json& truth) {
    std::string out;
    // Only keys found in truth are compared.
    for (const auto& [key, value] : truth.items()) {
        if (read[key] != value) out += key + ": read " + read[key].dump() + ", frame " + value.dump() + "\n";
    }
    return out;
}

TEST(SavedFramePng, ReadsAsTheFrameItHoldsInEveryLayout) {
    const std::string framePath = RichTableFrame();
    ASSERT_FALSE(framePath.empty()) << "no card-table frame with a hand and melds in " << TOVEL_FIXTURE_DIR;
    platform::Bitmap frame;
    ASSERT_TRUE(platform::ReadPngFile(framePath, frame)) << framePath;
    // The reading of the frame as loaded is the reference that every rewritten layout must match.
    const nlohmann::ordered_json truth = ReadFrames({frame}, false).back();
    ASSERT_NE(truth["hand"].size(), 0u) << framePath << " shows a hand";
    ASSERT_NE(truth["meldRanks"].size(), 0u) << framePath << " shows melds";

    struct Case {
        const char* what;
        png_test::ColourType type;
        int bitDepth;
        double gamma;  // 0: no gAMA chunk
        bool chromaticities;
        bool interlaced;
    };
    using png_test::ColourType;
    // The cases cover 8 and 16 bits, RGB and RGBA, interlacing, and gAMA and cHRM chunks.
    const Case cases[] = {
        {"16-bit RGB", ColourType::Rgb, 16, 0, false, false},
        {"8-bit RGB, gAMA 1.0", ColourType::Rgb, 8, 1.0, false, false},
        {"8-bit RGB, gAMA 1.0 and cHRM", ColourType::Rgb, 8, 1.0, true, false},
        {"8-bit RGBA interlaced, gAMA 1.0", ColourType::Rgba, 8, 1.0, false, true},
        {"16-bit RGBA, gAMA 1/2.2", ColourType::Rgba, 16, 1 / 2.2, false, false},
    };
    // One path is reused, and each case overwrites the file before reading it back.
    const platform::test::TempFolder folder;
    const std::string path = folder.File("frame.png");
    for (const Case& c : cases) {
        png_test::Layout layout;
        layout.colourType = c.type;
        layout.bitDepth = c.bitDepth;
        layout.interlaced = c.interlaced;
        layout.chromaticities = c.chromaticities;
        if (c.gamma > 0) layout.gamma = c.gamma;
        const bool alpha = c.type == ColourType::Rgba;
        std::string error;
        // The rows are built from the frame's pixels at the case's bit depth, with an alpha
        // channel only for RGBA.
        ASSERT_TRUE(png_test::WriteRows(path, frame.width, layout, png_test::TrueColourRows(frame, alpha, c.bitDepth), &error))
            << c.what << ": " << error;

        platform::Bitmap saved;
        ASSERT_TRUE(platform::ReadPngFile(path, saved, &error)) << c.what << ": " << error;
        // Checks the pixels first, so a failed reading comparison points to the reader rather than
        // to the PNG decoding.
        EXPECT_EQ(DifferentPixels(saved, frame), 0u) << c.what;
        EXPECT_EQ(Differences(ReadFrames({saved}, false).back(), truth), "") << c.what;
    }
}

}  // namespace
}  // namespace tovel::tools
