// Every committed frame reads exactly as recorded: the whole reading (screen,
// anchor, status line, cards with their points, melds, discard pile), with
// and without the natural-canasta rule. The recordings were made before the
// reader was tuned for speed, so any change to how the reader gets its pixels
// must leave every one of them as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/png_file.h"
#include "read_session.h"

namespace tovel::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

std::vector<fs::path> Frames() {
    std::vector<fs::path> frames;
    for (const auto& entry : fs::directory_iterator(TOVEL_FIXTURE_DIR)) {
        if (entry.path().extension() == ".png") frames.push_back(entry.path());
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

ordered_json Recorded(const fs::path& png) {
    std::ifstream file(fs::path(TOVEL_READINGS_DIR) / png.filename().replace_extension(".json"));
    return file ? ordered_json::parse(file) : ordered_json();
}

TEST(RecordedReadings, EveryFrameReadsAsRecorded) {
    const std::vector<fs::path> frames = Frames();
    ASSERT_FALSE(frames.empty()) << "no frames in " << TOVEL_FIXTURE_DIR;
    // Pages outside the game are placed where the lobby showed its home icon:
    // they are read after the lobby frame, as they were recorded.
    std::optional<platform::Bitmap> lobby;
    for (const fs::path& png : frames) {
        const std::string name = png.filename().string();
        platform::Bitmap frame;
        ASSERT_TRUE(platform::ReadPngFile(png.string(), frame)) << name;
        const ordered_json recorded = Recorded(png);
        ASSERT_TRUE(recorded.contains("plain") && recorded.contains("natural")) << name << " has no recorded reading";
        if (!lobby && recorded["plain"]["screen"] == 7) lobby = frame;
        std::vector<platform::Bitmap> shown{frame};
        if (recorded["plain"]["screen"] == 8) {
            ASSERT_TRUE(lobby) << name << ": no lobby frame before it";
            shown.insert(shown.begin(), *lobby);
        }
        for (const char* rule : {"plain", "natural"}) {
            const ordered_json read = ReadFrames(shown, rule == std::string("natural")).back();
            EXPECT_EQ(read, recorded[rule]) << name << " (" << rule << ") read\n"
                                            << read.dump() << "\nrecorded\n"
                                            << recorded[rule].dump();
        }
    }
}

}  // namespace
}  // namespace tovel::tools
