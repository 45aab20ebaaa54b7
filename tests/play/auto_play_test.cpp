#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;

// Auto-play on the lobby, where there is never anything to do: once the
// heartbeat's advice has had the engine look at it, the steps only read.
class AutoPlay : public PlayFixture {
protected:
    void StartOnIdleLobby() {
        StartAndFindGame();
        RunFor(1000);
    }
    bool AnyTimerOfAutoPlayArmed() const {
        return timers.IsArmed(TimerId::kAutoPlay) || timers.IsArmed(TimerId::kClock) ||
               timers.IsArmed(TimerId::kForeground) || timers.IsArmed(TimerId::kPlayTime);
    }
};

// No browser window at all, or one that shows no game.
class AutoPlayWithoutGame : public AutoPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoPlayWithoutGame, PressChangesNothing) {
    if (GetParam()) desktop.RemoveWindow(window);
    else desktop.Window(window)->image = {};
    Start();
    RunFor(2000);
    desktop.ClearEvents();
    Controller().OnAutoPlay();
    RunFor(3000);
    EXPECT_FALSE(State().autoPlayOn);
    EXPECT_TRUE(view.autoPlayShown.empty());
    EXPECT_FALSE(AnyTimerOfAutoPlayArmed());
    for (const InputEvent& e : desktop.Events()) {
        EXPECT_TRUE(e.kind == Kind::KeyDown || e.kind == Kind::KeyUp) << "not even the cursor moves";
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, AutoPlayWithoutGame, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "NoWindow" : "BlankBrowserWindow"; });

TEST_F(AutoPlay, SwitchingOnLiftsTheCursorAndOffKillsItsTimers) {
    StartOnIdleLobby();
    desktop.MoveCursor({500, 400});
    Controller().OnAutoPlay();
    EXPECT_EQ(desktop.CursorPosition(), (Point{500, 375}));
    EXPECT_TRUE(State().autoPlayOn);
    ASSERT_EQ(view.autoPlayShown.size(), 1u);
    EXPECT_TRUE(view.autoPlayShown[0].on);
    RunFor(2000);
    Controller().OnAutoPlay();
    EXPECT_FALSE(State().autoPlayOn);
    EXPECT_FALSE(view.autoPlayShown.back().on);
    EXPECT_FALSE(AnyTimerOfAutoPlayArmed());
    EXPECT_TRUE(timers.IsArmed(TimerId::kMonitor)) << "the heartbeat goes on";
}

// The first step comes 500 ms after the switch whatever the speed, then one
// every PlaySpeed × 301 ms.
TEST_F(AutoPlay, StepsComeAtTheirPace) {
    StartOnIdleLobby();
    for (std::int32_t speed : {1, 2, 10}) {
        SCOPED_TRACE(speed);
        State().settings.playSpeed = speed;
        const std::uint32_t on = Now();
        Controller().OnAutoPlay();
        const std::uint32_t unit = 301u * static_cast<std::uint32_t>(speed);
        RunFor(500 + 4 * unit + unit / 2);
        Controller().OnAutoPlay();
        const std::vector<std::uint32_t> expected{on + 500, on + 500 + unit, on + 500 + 2 * unit, on + 500 + 3 * unit,
                                                  on + 500 + 4 * unit};
        EXPECT_EQ(ReadingTicksAfter(on), expected);
        EXPECT_TRUE(Presses().empty());
        RunFor(1000);
    }
}

TEST_F(AutoPlay, LostGameWindowSwitchesItOffAtTheNextStep) {
    StartOnIdleLobby();
    Controller().OnAutoPlay();
    RunFor(1500);
    const std::uint32_t closed = Now();
    desktop.RemoveWindow(window);
    ASSERT_TRUE(RunUntil([this] { return !State().autoPlayOn; }, 5000));
    EXPECT_LE(Now() - closed, 602u);
    EXPECT_FALSE(AnyTimerOfAutoPlayArmed());
    // The status says why in the same step, before any heartbeat could.
    ASSERT_FALSE(view.texts.empty());
    EXPECT_EQ(view.texts.back().field, SkinField::kStatus);
    EXPECT_EQ(view.texts.back().text, "Game Not Found");
    EXPECT_EQ(view.texts.back().tick, view.autoPlayShown.back().tick);
    // And the hint display drops the table that is gone in that same step.
    ASSERT_FALSE(view.notices.empty());
    EXPECT_EQ(view.notices.back().notice, Notice::kNoGame);
    EXPECT_EQ(view.notices.back().tick, view.autoPlayShown.back().tick);
}

// A play-time limit (0..5) turns AlwaysPlayAgain on whenever auto-play is
// switched, whatever the settings say; "never stop" (6) leaves it be.
TEST_F(AutoPlay, PlayTimeLimitForcesAlwaysPlayAgainAtEverySwitch) {
    StartOnIdleLobby();
    for (std::int32_t playTime = 0; playTime <= 6; ++playTime) {
        SCOPED_TRACE(playTime);
        State().settings.playTime = playTime;
        State().settings.alwaysPlayAgain = false;
        Controller().OnAutoPlay();
        EXPECT_EQ(State().settings.alwaysPlayAgain, playTime < 6);
        EXPECT_EQ(timers.IsArmed(TimerId::kPlayTime), playTime < 6);
        State().settings.alwaysPlayAgain = false;
        Controller().OnAutoPlay();
        EXPECT_EQ(State().settings.alwaysPlayAgain, playTime < 6) << "switching off too";
        EXPECT_FALSE(timers.IsArmed(TimerId::kPlayTime));
    }
}

TEST_F(AutoPlay, WithoutAlwaysPlayAgainTheEndOfGameStopsItUnpressed) {
    State().settings.alwaysPlayAgain = false;
    StartOnIdleLobby();
    Controller().OnAutoPlay();
    RunFor(1500);
    Show("12-end-won");
    ASSERT_TRUE(RunUntil([this] { return !State().autoPlayOn; }, 10000));
    EXPECT_TRUE(view.readings.back().line.Has(7)) << "stopped by the step that saw the end";
    EXPECT_TRUE(Presses().empty()) << "the continue button is not pressed";
    EXPECT_EQ(Controller().GamesCount(), 1);
    EXPECT_EQ(Controller().WinsCount(), 1);
}

TEST_F(AutoPlay, WithAlwaysPlayAgainTheEndOfGameIsPlayedThrough) {
    StartOnIdleLobby();
    Controller().OnAutoPlay();
    Show("13-end-lost");
    ASSERT_TRUE(RunUntil([this] { return !Presses().empty(); }, 10000));
    EXPECT_TRUE(State().autoPlayOn);
}

// After an hour (PlayTime 0) AlwaysPlayAgain goes off, to the millisecond;
// play goes on to the end of the game then in progress and stops there.
TEST_F(AutoPlay, OneHourLimitStopsAtTheNextEndOfGame) {
    State().settings.playTime = 0;
    State().settings.alwaysPlayAgain = false;
    State().settings.playSpeed = 10;
    StartOnIdleLobby();
    const std::uint32_t on = Now();
    Controller().OnAutoPlay();
    ASSERT_TRUE(State().settings.alwaysPlayAgain);
    // Most of the hour passes in one jump, as over a suspended machine: the
    // other timers, overdue, fire once and go on from there.
    RunFor(10000);
    desktop.SetTick(on + 3600000 - 5000);
    ASSERT_TRUE(State().settings.alwaysPlayAgain);
    ASSERT_TRUE(RunUntil([this] { return !State().settings.alwaysPlayAgain; }, 10000));
    EXPECT_EQ(Now() - on, 3600000u);
    EXPECT_TRUE(State().autoPlayOn) << "the game in progress is played on";
    EXPECT_FALSE(timers.IsArmed(TimerId::kPlayTime));
    RunFor(10000);
    EXPECT_TRUE(State().autoPlayOn);
    Show("13-end-lost");
    ASSERT_TRUE(RunUntil([this] { return !State().autoPlayOn; }, 30000));
    EXPECT_TRUE(Presses().empty());
}

}  // namespace
}  // namespace tovel::play
