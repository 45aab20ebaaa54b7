#include <gtest/gtest.h>

#include <optional>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;
using platform::MouseButton;

// What the user's hand does, some milliseconds after auto-play was
// switched on: the cursor is at `cursor` and the button down or up.
struct Hand {
    std::uint32_t atMs;
    Point cursor;
    bool down;
};

struct HoldCase {
    const char* name;
    bool swapped;
    MouseButton button;
    std::vector<Hand> hand;
    // When the 3 s count last (re)started, in ms after the switch: at the
    // first step after that moment, or with `fromStepBefore` at the last
    // step before it (the last one that saw the button up). Nullopt when
    // auto-play must keep running.
    std::optional<std::uint32_t> countFrom;
    bool fromStepBefore = false;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

constexpr Point kOnTable{500, 400};
constexpr Point kOnAutoPlayButton{1120, 915};  // inside the view's AutoPlay button

const HoldCase kCases[] = {
    {"HeldStill", false, MouseButton::Left, {{1000, kOnTable, true}}, 1000},
    {"HeldOnTheAutoPlayButton", false, MouseButton::Left, {{1000, kOnAutoPlayButton, true}}, std::nullopt},
    {"MovingMoreThan15PixelsRestartsTheCount",
     false,
     MouseButton::Left,
     {{1000, kOnTable, true}, {2000, {520, 400}, true}, {3000, {540, 400}, true}, {4000, {540, 416}, true}},
     4000},
    {"SmallMovesKeepTheCount",
     false,
     MouseButton::Left,
     {{1000, kOnTable, true}, {2000, {510, 400}, true}, {3000, {500, 410}, true}, {4000, {489, 410}, true}},
     1000},
    {"ReleasingRestartsTheCount",
     false,
     MouseButton::Left,
     {{1000, kOnTable, true}, {3000, kOnTable, false}, {4500, kOnTable, true}},
     4500,
     true},
    {"SwappedButtonsRightIsPrimary", true, MouseButton::Right, {{1000, kOnTable, true}}, 1000},
    {"SwappedButtonsLeftIsNot", true, MouseButton::Left, {{1000, kOnTable, true}}, std::nullopt},
    {"RightButtonIsNot", false, MouseButton::Right, {{1000, kOnTable, true}}, std::nullopt},
};

class HoldToStop : public PlayFixture, public ::testing::WithParamInterface<HoldCase> {};

// Holding the primary button down for 3 s with the cursor within 15 pixels
// stops auto-play at the first step 3 s after the count started.
TEST_P(HoldToStop, StopsOnlyAfterThreeStillSeconds) {
    const HoldCase& c = GetParam();
    StartAndFindGame();
    RunFor(1000);
    desktop.SetButtonsSwapped(c.swapped);
    const std::uint32_t on = Now();
    Controller().OnAutoPlay();
    for (const Hand& h : c.hand) {
        timers.Post(on + h.atMs, [this, h, &c] {
            desktop.MoveCursor(h.cursor);
            desktop.SetPhysicalButton(c.button, h.down);
        });
    }
    RunFor(12000);

    if (!c.countFrom) {
        EXPECT_TRUE(State().autoPlayOn);
        return;
    }
    ASSERT_FALSE(State().autoPlayOn);
    // The steps go on while the button is held (they read the last result).
    const auto steps = ReadingTicksAfter(on);
    std::uint32_t countStart = 0;
    for (std::uint32_t t : steps) {
        if (c.fromStepBefore && t < on + *c.countFrom) countStart = t;
        if (!c.fromStepBefore && t >= on + *c.countFrom) {
            countStart = t;
            break;
        }
    }
    std::uint32_t expectedStop = 0;
    for (std::uint32_t t : steps) {
        if (t >= countStart + 3000) {
            expectedStop = t;
            break;
        }
    }
    ASSERT_NE(countStart, 0u);
    EXPECT_EQ(view.autoPlayShown.back().tick, expectedStop) << "count started at +" << countStart - on;
}

INSTANTIATE_TEST_SUITE_P(Cases, HoldToStop, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovel::play
