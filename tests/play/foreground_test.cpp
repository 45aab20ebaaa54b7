#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;

// While auto-play runs, the game window is brought back about 3 s after the
// user switched away from it; the checks run every 500 ms from the switch-on.
class Foreground : public PlayFixture {
protected:
    void StartPlaying() {
        StartAndFindGame();
        RunFor(1000);
        other = OpenOtherWindow();
        desktop.SetForeground(window);
        on = Now();
        Controller().OnAutoPlay();
    }
    bool GameInFront() { return desktop.ForegroundWindow() == window; }
    // Switches to the other window `afterMs` after `on` (between two checks).
    void SwitchAwayAt(std::uint32_t afterMs) {
        RunFor(on + afterMs - Now());
        desktop.SetForeground(other);
    }

    platform::WindowId other = platform::kNoWindow;
    std::uint32_t on = 0;
};

TEST_F(Foreground, SwitchingOnBringsTheGameForward) {
    StartAndFindGame();
    OpenOtherWindow();
    Controller().OnAutoPlay();
    EXPECT_TRUE(GameInFront());
}

TEST_F(Foreground, GameComesBackAfterThreeSecondsGrace) {
    StartPlaying();
    SwitchAwayAt(1250);
    // Seen away at +1500, back at the check 3 s after that.
    ASSERT_TRUE(RunUntil([this] { return GameInFront(); }, 10000));
    EXPECT_EQ(Now() - on, 4500u);
}

// Not while the user holds the button (for less than the 3 s that would
// stop auto-play): the grace starts at the first check after the release.
TEST_F(Foreground, NotWhileTheMouseButtonIsHeld) {
    StartPlaying();
    SwitchAwayAt(1250);
    desktop.SetPhysicalButton(platform::MouseButton::Left, true);
    RunFor(2500);
    desktop.SetPhysicalButton(platform::MouseButton::Left, false);
    RunFor(on + 4500 - Now());
    EXPECT_FALSE(GameInFront());
    ASSERT_TRUE(RunUntil([this] { return GameInFront(); }, 10000));
    EXPECT_EQ(Now() - on, 7000u);
    EXPECT_TRUE(State().autoPlayOn);
}

// A switch-away noticed once and undone by the user within the grace leaves
// its pending mark: the next switch-away is answered at the next check.
TEST_F(Foreground, PendingMarkFromAnEarlierSwitchSkipsTheGrace) {
    StartPlaying();
    SwitchAwayAt(1250);
    RunFor(1000);
    desktop.SetForeground(window);
    RunFor(5000);
    SwitchAwayAt(8750);
    ASSERT_TRUE(RunUntil([this] { return GameInFront(); }, 10000));
    EXPECT_EQ(Now() - on, 9000u);
}

TEST_F(Foreground, NoWatchdogWithoutAutoPlay) {
    StartAndFindGame();
    OpenOtherWindow();
    RunFor(10000);
    EXPECT_FALSE(GameInFront());
}

}  // namespace
}  // namespace tovel::play
