/*
 * Reads every PNG frame in the fixture folder, in file-name order, through ReadFrames and compares
 * the last reading, field by field, with the JSON truth file saved beside each frame. FieldScore
 * counts every checked field and each match, and reports each mismatch without stopping, so one
 * run lists every misread field. Screen and status line are checked on every frame. Hand, discard
 * rank, melds and natural canasta are checked only on screen 5. A screen-8 frame is read after the
 * first screen-7 frame, so the sorted order must put such a lobby frame ahead of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/png_file.h"
#include "read_session.h"

namespace tovel::tools {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Tallies each field of each frame and says which ones were misread.
class FieldScore {
public:
    // T needs operator== and a conversion to json for the message. ADD_FAILURE is not fatal, so
    // the loop goes on to later fields and frames.
    template <typename T>
    void Check(const std::string& frame, const char* field, const T& read, const T& truth) {
        // Counted before the comparison, so Total includes misread fields.
        ++total_;
        if (read == truth) {
            ++right_;
            return;
        }
        ADD_FAILURE() << frame << ": " << field << " read " << json(read).dump() << ", page shows "
                      << json(truth).dump();
    }
    int Right() const { return right_; }
    int Total() const { return total_; }

private:
    int right_ = 0;
    int total_ = 0;
};

// The hand as the reader finds it: faces from the top down, then left to
// right, each with its rank and raised flag.
std::vector<std::string> ExpectedHand(const json& truthHand) {
    // Copied into a vector because stable_sort needs random access. Points that tie keep the truth
    // file's order.
    std::vector<json> cards(truthHand.begin(), truthHand.end());
    std::stable_sort(cards.begin(), cards.end(), [](const json& a, const json& b) {
        // Orders by (y, x): a card at x=20, y=40 comes before one at x=10, y=50, so a raised card,
        // standing higher, comes first.
        return std::make_pair(a["y"].get<int>(), a["x"].get<int>()) < std::make_pair(b["y"].get<int>(), b["x"].get<int>());
    });
    std::vector<std::string> out;
    // Gives a rank plus "^" when raised, e.g. "Q^". ReadHand uses the same mark for selected
    // cards, so the two lists compare element by element.
    for (const json& c : cards) out.push_back(c["rank"].get<std::string>() + (c["raised"].get<bool>() ? "^" : ""));
    return out;
}

std::vector<std::string> ReadHand(const json& hand) {
    std::vector<std::string> out;
    // No sort here, so the comparison also checks the order in which the reader lists the cards.
    for (const json& c : hand) out.push_back(c["rank"].get<std::string>() + (c["selected"].get<bool>() ? "^" : ""));
    return out;
}

TEST(FixtureFrames, EveryFrameReadsAsThePageShowsIt) {
    std::vector<fs::path> frames;
    for (const auto& entry : fs::directory_iterator(TOVEL_FIXTURE_DIR)) {
        if (entry.path().extension() == ".png") frames.push_back(entry.path());
    }
    // The sort gives a fixed order, which decides which screen-7 frame is kept as the lobby.
    std::sort(frames.begin(), frames.end());
    ASSERT_FALSE(frames.empty()) << "no frames in " << TOVEL_FIXTURE_DIR;

    // Pages outside the game are placed by where the lobby showed its home
    // icon, so the reader sees a lobby frame before each of them, as it
    // would live.
    std::optional<platform::Bitmap> lobby;
    FieldScore score;
    for (const fs::path& png : frames) {
        const std::string name = png.filename().string();
        platform::Bitmap bitmap;
        ASSERT_TRUE(platform::ReadPngFile(png.string(), bitmap)) << name;
        std::ifstream truthFile(fs::path(png).replace_extension(".json"));
        ASSERT_TRUE(truthFile) << name << " has no truth beside it";
        const json expected = json::parse(truthFile);
        const json& truth = expected["truth"];
        // Only the first lobby frame is kept; later ones do not replace it.
        if (expected["screen"] == 7 && !lobby) lobby = bitmap;
        const bool outsidePage = expected["screen"] == 8;
        ASSERT_TRUE(!outsidePage || lobby) << name << ": no lobby frame before it";
        // Only the last reading is checked. false selects the plain rule, as
        // recorded_readings_test passes true only for the natural-canasta rule.
        const json read = outsidePage ? ReadFrames({*lobby, bitmap}, false).back() : ReadFrames({bitmap}, false).back();

        score.Check(name, "screen", read["screen"].get<int>(), expected["screen"].get<int>());
        score.Check(name, "status", read["status"].get<std::string>(), expected["statusLine"].get<std::string>());
        // Hand fields are compared only on the card-table screen.
        if (expected["screen"] != 5) continue;
        score.Check(name, "hand", ReadHand(read["hand"]), ExpectedHand(truth["hand"]));
        score.Check(name, "discardRank", read["discardRank"].get<int>(), truth["discardRank"].get<int>());
        score.Check(name, "meldRanks", read["meldRanks"].get<std::vector<int>>(), truth["meldRanks"].get<std::vector<int>>());
        // The truth key is naturalCanasta, not the reader's naturalCanastaSeen.
        score.Check(name, "naturalCanastaSeen", read["naturalCanastaSeen"].get<bool>(), truth["naturalCanasta"].get<bool>());
    }
    std::cout << "fields read right: " << score.Right() << " of " << score.Total() << " in " << frames.size()
              << " frames\n";
    EXPECT_EQ(score.Right(), score.Total());
}

}  // namespace
}  // namespace tovel::tools
