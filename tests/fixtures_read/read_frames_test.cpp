// Several saved frames in one call: each is its own window, of its own size,
// and a frame in which no screen shows reads as nothing, whatever came before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/png_file.h"
#include "read_session.h"
#include "table_frame.h"

namespace tovel::tools {
namespace {

using nlohmann::ordered_json;

// Uses EXPECT_TRUE because gtest's ASSERT macros cannot be used in a function that returns a
// value. If the read fails, an empty bitmap is returned and the callers' assertions fail on it.
platform::Bitmap TableFrame() {
    const std::string path = RichTableFrame();
    platform::Bitmap frame;
    EXPECT_TRUE(platform::ReadPngFile(path, frame)) << "a card-table frame with a hand and melds: " << path;
    return frame;
}

platform::Bitmap Solid(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    // Both sizes are cast to size_t before multiplying, so the product cannot overflow int32. For
    // example, 400x300 gives 120000 pixels.
    return {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour)};
}

// The frame drawn into a larger desktop-grey picture with its top-left
// corner at (dx, dy).
platform::Bitmap Framed(const platform::Bitmap& frame, std::int32_t dx, std::int32_t dy, std::int32_t width,
                        std::int32_t height) {
    // Uses the same grey that Solid gives the blank frames, so the area outside the table shows no
    // screen.
    platform::Bitmap out = Solid(width, height, 0x3C4650);
    for (std::int32_t y = 0; y < frame.height; ++y) {
        for (std::int32_t x = 0; x < frame.width; ++x) {
            // Indexes row-major in the larger picture. The frame must fit: dx + frame.width <=
            // width and dy + frame.height <= height. With dx 150 and 230 extra columns, 80 columns
            // are left on the right.
            out.pixels[static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x + dx)] =
                frame.At(x, y);
        }
    }
    return out;
}

platform::Bitmap TopRows(const platform::Bitmap& frame, std::int32_t rows) {
    // The first width*rows words are the top rows. rows must not exceed frame.height; the test
    // uses 450.
    const auto end = frame.pixels.begin() + static_cast<std::ptrdiff_t>(frame.width) * rows;
    return {frame.width, rows, std::vector<std::uint32_t>(frame.pixels.begin(), end)};
}

// The reading of the same screen seen (dx, dy) further into the window.
ordered_json Moved(ordered_json reading, int dx, int dy) {
    // Anchor and meld points are [x, y] arrays.
    const auto move = [&](ordered_json& point) {
        point[0] = point[0].get<int>() + dx;
        point[1] = point[1].get<int>() + dy;
    };
    move(reading["anchor"]);
    // Cards store x and y as named fields, not arrays.
    for (const char* cards : {"hand", "discardCards"}) {
        for (ordered_json& card : reading[cards]) {
            card["x"] = card["x"].get<int>() + dx;
            card["y"] = card["y"].get<int>() + dy;
        }
    }
    // Ranks, status and other fields stay unchanged, because moving the page changes only
    // positions.
    for (const char* points : {"meldDropPoints", "meldCardPoints"}) {
        for (ordered_json& point : reading[points]) move(point);
    }
    return reading;
}

TEST(ReadFrames, EachFrameIsAWindowOfItsOwnSize) {
    const platform::Bitmap table = TableFrame();
    const ordered_json tableAlone = ReadFrames({table}, false).back();
    ASSERT_EQ(tableAlone["screen"], 5);
    ASSERT_FALSE(tableAlone["hand"].empty());

    // The same page further into a larger window, then in the smaller one
    // again, and so on.
    const platform::Bitmap larger = Framed(table, 150, 90, table.width + 230, table.height + 140);
    const ordered_json largerAlone = ReadFrames({larger}, false).back();
    // Shows that the reader finds the table anywhere in the window and reports positions in window
    // coordinates.
    EXPECT_EQ(largerAlone, Moved(tableAlone, 150, 90));
    // Alternating sizes in one call checks that nothing taken from one frame's window, such as its
    // size or anchor, carries into the next.
    const auto readings = ReadFrames({table, larger, table, larger}, false);
    ASSERT_EQ(readings.size(), 4u);
    EXPECT_EQ(readings[0], tableAlone);
    EXPECT_EQ(readings[1], largerAlone) << "larger after smaller";
    EXPECT_EQ(readings[2], tableAlone) << "smaller after larger";
    EXPECT_EQ(readings[3], largerAlone);
}

TEST(ReadFrames, AFrameWithNoScreenReadsAsNothingAfterAGoodOne) {
    const platform::Bitmap table = TableFrame();
    const platform::Bitmap blank = Solid(table.width, table.height, 0x3C4650);
    const ordered_json nothing = ReadFrames({blank}, false).back();
    ASSERT_EQ(nothing["screen"], 0);
    ASSERT_TRUE(nothing["hand"].empty());
    ASSERT_TRUE(nothing["meldRanks"].empty());

    struct Case {
        const char* what;
        platform::Bitmap frame;
    };
    // Each case has no screen in its own way: blank at the same size, too small, or cut short.
    const Case cases[] = {
        {"same size, no screen", blank},
        {"a window too small to hold the game", Solid(400, 300, 0x3C4650)},
        {"the table's top rows only", TopRows(table, 450)},
    };
    for (const Case& c : cases) {
        // Each case follows a good table frame, so anything kept from the earlier reading would
        // show up in the second reading.
        const auto readings = ReadFrames({table, c.frame}, false);
        ASSERT_EQ(readings.size(), 2u);
        EXPECT_EQ(readings[0]["hand"], ReadFrames({table}, false).back()["hand"]) << c.what;
        // The second reading must equal the case read alone.
        EXPECT_EQ(readings[1], ReadFrames({c.frame}, false).back()) << c.what;
        EXPECT_EQ(readings[1]["screen"], 0) << c.what;
        EXPECT_TRUE(readings[1]["hand"].empty()) << c.what;
        // Compared with the blank frame's value rather than a literal, since an empty discard is
        // reported as whatever the reader gives for no screen.
        EXPECT_EQ(readings[1]["discardRank"], nothing["discardRank"]) << c.what;
        EXPECT_TRUE(readings[1]["meldRanks"].empty()) << c.what;
    }
}

}  // namespace
}  // namespace tovel::tools
