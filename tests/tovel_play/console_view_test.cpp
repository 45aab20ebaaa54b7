#include <gtest/gtest.h>

#include <sstream>

#include "console_view.h"

namespace {

using tovel::Point;
using tovel::tools::ConsoleView;

TEST(ConsoleView, PrintsTheStatusOnlyWhenItChanges) {
    std::ostringstream out;
    ConsoleView view(out, false);
    view.SetSkinText(0, "Game Not Found");
    view.SetSkinText(0, "Game Not Found");
    view.SetSkinText(0, "Playing...");
    view.SetSkinText(1, "00:01:02");  // the clock is not printed
    EXPECT_EQ(out.str(), "status: Game Not Found\nstatus: Playing...\n");
}

TEST(ConsoleView, PrintsTheCountsOnceAPairAndOnlyWhenTheyChange) {
    std::ostringstream out;
    ConsoleView view(out, false);
    view.SetSkinText(2, "Games: 0");  // the start-up texts change nothing
    view.SetSkinText(4, "Wins: 0");
    view.SetSkinText(2, "Games: 1");
    view.SetSkinText(4, "Wins: 0");
    view.SetSkinText(2, "Games: 2");
    view.SetSkinText(4, "Wins: 1");
    EXPECT_EQ(out.str(), "Games: 1  Wins: 0\nGames: 2  Wins: 1\n");
}

TEST(ConsoleView, DescribesActionsInWindowCoordinates) {
    std::ostringstream out;
    ConsoleView view(out, false);
    view.Action({11, {}, false});
    view.Action({16, {120, 403}, false});
    view.Action({16, {158, 403}, true});
    EXPECT_EQ(out.str(), "action: button 11\naction: click (120, 403)\naction: click (158, 403) with Shift\n");
}

TEST(ConsoleView, HintsArePrintedOnlyInHintModeAndWhenTheyChange) {
    std::ostringstream quiet;
    ConsoleView silent(quiet, false);
    silent.SetHint(tovel::engine::ActionList(11));
    EXPECT_EQ(quiet.str(), "");

    std::ostringstream out;
    ConsoleView view(out, true);
    Point click{300, 420};
    Point shift{300, 420};
    view.SetPointSource([&] { return click; }, [&] { return shift; });
    view.SetHint(tovel::engine::ActionList(11));
    view.SetHint(tovel::engine::ActionList(11));
    view.SetHint(tovel::engine::ActionList(16));
    shift = {-1, -1};
    view.SetHint(tovel::engine::ActionList(16));
    view.SetHint(tovel::engine::ActionList());
    EXPECT_EQ(out.str(),
              "hint: button 11\nhint: click (300, 420) with Shift\nhint: click (300, 420)\nhint: nothing to do\n");
}

}  // namespace
