/*
 * Tests Play Hint, which runs auto-play for a single turn through `Controller().OnPlayHint()` on
 * the fixture's virtual desktop and timers. The tests check that it ends after the first step that
 * acts, or at the first step at least 3 s after the press when there is nothing to do. They also
 * check that it is refused when the game area is unknown or auto-play already runs, and that a
 * refused press leaves no one-turn mode behind.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;

// Play Hint is auto-play for one turn.
class PlayHint : public PlayFixture {};

TEST_F(PlayHint, EndsAfterTheFirstStepThatActs) {
    Show("05-dialog-1");
    StartAndFindGame();
    desktop.MoveCursor({500, 400});
    // Clearing first makes `Presses()` count only what Play Hint does.
    desktop.ClearEvents();
    const std::uint32_t pressed = Now();
    Controller().OnPlayHint();
    EXPECT_TRUE(State().autoPlayOn);
    EXPECT_TRUE(State().playHintMode);
    EXPECT_EQ(desktop.CursorPosition(), (Point{500, 400})) << "Play Hint leaves the cursor where it is";
    ASSERT_TRUE(RunUntil([this] { return !State().autoPlayOn; }, 5000));
    // The first step comes 500 ms after the press and its click takes 300 ms more, so auto-play
    // ends at +800.
    EXPECT_EQ(Now() - pressed, 500u + 300u) << "the first step, and the click it made";
    EXPECT_FALSE(State().playHintMode);
    // `Presses()` keeps both ButtonDown and ButtonUp events, so a single click counts as 2.
    EXPECT_EQ(Presses().size(), 2u) << "one click";
    RunFor(3000);
    EXPECT_EQ(Presses().size(), 2u);
}

TEST_F(PlayHint, WithNothingToDoEndsAtTheFirstStepThreeSecondsAfterThePress) {
    StartAndFindGame();
    RunFor(1000);
    const std::uint32_t pressed = Now();
    Controller().OnPlayHint();
    ASSERT_TRUE(RunUntil([this] { return !State().autoPlayOn; }, 10000));
    // Steps at +500, +1102, ..., +2908, +3510.
    EXPECT_EQ(Now() - pressed, 3510u);
    EXPECT_TRUE(Presses().empty());
    EXPECT_FALSE(State().playHintMode);
}

TEST_F(PlayHint, IgnoredWhileAutoPlayRunsOrTheGameIsNotLocated) {
    Start();
    Controller().OnPlayHint();
    EXPECT_FALSE(State().autoPlayOn) << "game area not located yet";
    EXPECT_FALSE(State().playHintMode);
    ASSERT_TRUE(RunUntil([this] { return assistant.Screen().IsGameAreaKnown(); }, 5000));
    Controller().OnAutoPlay();
    Controller().OnPlayHint();
    EXPECT_TRUE(State().autoPlayOn);
    EXPECT_FALSE(State().playHintMode);
}

// The area was located, but the window has closed when Play Hint is pressed:
// auto-play cannot start, and nothing of the refused press may linger to
// turn the next AutoPlay into a one-turn Play Hint.
TEST_F(PlayHint, RefusedPressLeavesNoPlayHintBehind) {
    StartAndFindGame();
    desktop.RemoveWindow(window);
    Controller().OnPlayHint();
    EXPECT_FALSE(State().autoPlayOn);
    EXPECT_FALSE(State().playHintMode);

    window = OpenWindow(kWindowRect);
    Show("05-dialog-1");
    // The reopened window is a new window, so its area has to be found again before AutoPlay can
    // start.
    ASSERT_FALSE(assistant.Screen().IsGameAreaKnown());
    ASSERT_TRUE(RunUntil([this] { return assistant.Screen().IsGameAreaKnown(); }, 10000));
    desktop.MoveCursor({500, 400});
    Controller().OnAutoPlay();
    // The lift is 25 pixels upward, from y 400 to 375, while Play Hint leaves the cursor where it
    // is.
    EXPECT_EQ(desktop.CursorPosition(), (Point{500, 375})) << "a plain AutoPlay lifts the cursor";
    ASSERT_TRUE(RunUntil([this] { return !Presses().empty(); }, 5000));
    RunFor(2000);
    EXPECT_TRUE(State().autoPlayOn) << "auto-play goes on after its first action";
}

}  // namespace
}  // namespace tovel::play
