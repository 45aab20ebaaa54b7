#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;

// Games and wins are counted from the readings, here the heartbeat's.
class Statistics : public PlayFixture {
protected:
    // Shows a frame and lets the heartbeat read it for a while.
    void Watch(const std::string& frame, const std::string& statusLine) {
        Show(frame);
        ASSERT_TRUE(RunUntil([&] { return !view.readings.empty() && view.readings.back().line.Text() == statusLine; },
                             8000))
            << frame;
        RunFor(1000);
    }
    void ExpectCounts(int games, int wins) {
        EXPECT_EQ(Controller().GamesCount(), games);
        EXPECT_EQ(Controller().WinsCount(), wins);
        EXPECT_EQ(view.Last(SkinField::kGames), "Games: " + std::to_string(games));
        EXPECT_EQ(view.Last(SkinField::kWins), "Wins: " + std::to_string(wins));
    }
    static constexpr const char* kTable = "...........X.....";
    static constexpr const char* kEndWon = ".......X.......X.";
    static constexpr const char* kEndLost = ".......X.........";
};

TEST_F(Statistics, StartWithZeroTexts) {
    Start();
    ExpectCounts(0, 0);
}

// A game counts only when it was seen in progress with the game window in
// front since the last count, except the first one after start-up; a win
// marker seen on an uncounted end screen is kept for the next counted game.
TEST_F(Statistics, GamesCountOnlyWhenWatchedInFront) {
    const platform::WindowId other = OpenOtherWindow();
    Show("13-end-lost");
    Start();
    Watch("13-end-lost", kEndLost);
    ExpectCounts(1, 0);  // never watched, but the first after start-up

    Watch("04-table-draw", kTable);  // played in the background
    Watch("12-end-won", kEndWon);
    ExpectCounts(1, 0);

    desktop.SetForeground(window);
    Watch("04-table-draw", kTable);
    desktop.SetForeground(other);
    Watch("13-end-lost", kEndLost);
    ExpectCounts(2, 1);  // the win seen before counts now

    desktop.SetForeground(window);
    Watch("04-table-draw", kTable);
    Watch("12-end-won", kEndWon);
    ExpectCounts(3, 2);
    Watch("12-end-won", kEndWon);
    ExpectCounts(3, 2);  // one end screen, one game
}

}  // namespace
}  // namespace tovel::play
