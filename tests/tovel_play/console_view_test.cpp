/*
 * Tests ConsoleView, which turns skin texts, notices, performed actions and hints into lines on a
 * stream, and BreaksStall, which decides whether a press ends a stall. The second constructor
 * argument enables hint printing. Each test compares the whole output, so it checks both what is
 * printed and what is held back as unchanged or unwanted.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "console_view.h"

namespace {

using tovel::Point;
namespace play = tovel::play;
using tovel::tools::ConsoleView;

TEST(ConsoleView, PrintsTheStatusOnlyWhenItChanges) {
    std::ostringstream out;
    // false turns hint printing off, which does not matter for status lines.
    ConsoleView view(out, false);
    view.SetSkinText(play::SkinField::kStatus, "Game Not Found");
    view.SetSkinText(play::SkinField::kStatus, "Game Not Found");
    view.SetSkinText(play::SkinField::kStatus, "Playing...");
    view.SetSkinText(play::SkinField::kClock, "00:01:02");  // the clock is not printed
    EXPECT_EQ(out.str(), "status: Game Not Found\nstatus: Playing...\n");
}

// A note tells the person at the console what to do; "nothing to say" is
// not printed.
TEST(ConsoleView, PrintsANoteForEveryNoticeButNone) {
    std::ostringstream out;
    ConsoleView view(out, false);
    view.ShowNotice(tovel::play::Notice::kNone);
    EXPECT_EQ(out.str(), "");
    view.ShowNotice(tovel::play::Notice::kBrowserOutOfReach);
    // A notice is printed as "note: " followed by NoticeText for that notice.
    EXPECT_EQ(out.str(), "note: " + std::string(tovel::play::NoticeText(tovel::play::Notice::kBrowserOutOfReach)) + "\n");
    // The out-of-reach note must carry the browser flag the user is told to use.
    EXPECT_NE(out.str().find("--ozone-platform=x11"), std::string::npos);
}

// Counts come out as one line per pair. At 662 "Wins: 0" repeats, but Games has changed, so a line
// is still printed; the start-up "Games: 0"/"Wins: 0" pair prints nothing.
TEST(ConsoleView, PrintsTheCountsOnceAPairAndOnlyWhenTheyChange) {
    std::ostringstream out;
    ConsoleView view(out, false);
    view.SetSkinText(play::SkinField::kGames, "Games: 0");  // the start-up texts change nothing
    view.SetSkinText(play::SkinField::kWins, "Wins: 0");
    view.SetSkinText(play::SkinField::kGames, "Games: 1");
    view.SetSkinText(play::SkinField::kWins, "Wins: 0");
    view.SetSkinText(play::SkinField::kGames, "Games: 2");
    view.SetSkinText(play::SkinField::kWins, "Wins: 1");
    EXPECT_EQ(out.str(), "Games: 1  Wins: 0\nGames: 2  Wins: 1\n");
}

TEST(ConsoleView, DescribesActionsInWindowCoordinates) {
    std::ostringstream out;
    ConsoleView view(out, false);
    // With no point, the code is described as a button; code 16 with a point becomes a click, and
    // the third field adds "with Shift".
    view.Action({11, {}, false});
    view.Action({16, {120, 403}, false});
    view.Action({16, {158, 403}, true});
    EXPECT_EQ(out.str(), "action: button 11\naction: click (120, 403)\naction: click (158, 403) with Shift\n");
}

TEST(ConsoleView, AStallBreakingPressGetsALineOfItsOwn) {
    std::ostringstream out;
    ConsoleView view(out, false);
    // true marks a press that broke a stall, which adds a second line naming the same button.
    view.Action({9, {}, false}, true);
    view.Action({10, {}, false}, false);
    EXPECT_EQ(out.str(), "action: button 9\nstall broken: button 9\naction: button 10\n");
}

TEST(BreaksStall, OnlyTheStallBreakersButtonsAtTheStallLimit) {
    using tovel::engine::ClickCounters;
    using tovel::input::PerformedAction;
    struct Case {
        PerformedAction action;
        ClickCounters counters;
        bool breaks;
    };
    // Counters are {cardClickCount, repeatClickCount}. The cases put the limits at 3 and 5 ({3,0}
    // and {0,5} break, {2,4} does not), and only codes 8, 9 and 10 can break a stall.
    const Case cases[] = {
        {{8, {}, false}, {3, 0}, true},            // three Shift clicks, then Meld
        {{9, {}, false}, {0, 5}, true},            // five repeated clicks, then Middle
        {{10, {}, false}, {4, 6}, true},           // past both limits, Discard
        {{10, {}, false}, {2, 4}, false},          // just below both limits
        {{11, {}, false}, {3, 5}, false},          // the stock is never the breaker's
        {{7, {}, false}, {3, 5}, false},           // nor an answer to a dialog
        {{16, {200, 300}, true}, {3, 5}, false},   // nor a point click
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tovel::tools::BreaksStall(c.action, c.counters), c.breaks)
            << "code " << c.action.code << " counters " << c.counters.cardClickCount << "/"
            << c.counters.repeatClickCount;
    }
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
    // The same list as before, but the Shift point is now gone, so this counts as a change and
    // prints a plain click.
    view.SetHint(tovel::engine::ActionList(16));
    view.SetHint(tovel::engine::ActionList());
    EXPECT_EQ(out.str(),
              "hint: button 11\nhint: click (300, 420) with Shift\nhint: click (300, 420)\nhint: nothing to do\n");
}

}  // namespace
