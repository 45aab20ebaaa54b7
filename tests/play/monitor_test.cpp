#include <gtest/gtest.h>

#include <algorithm>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;

class Monitor : public PlayFixture {
protected:
    bool ShowsStatus(const std::string& text, std::uint32_t withinMs) {
        return RunUntil([&] { return view.Last(SkinField::kStatus) == text; }, withinMs);
    }
};

// The status field follows the controller's state, from no window at all
// to auto-play.
TEST_F(Monitor, StatusTextFollowsTheState) {
    desktop.RemoveWindow(window);
    Start();
    ASSERT_TRUE(ShowsStatus("Game Not Found", 600));

    // A browser window without the game: searching, in lower case while the
    // window settles (3 s in front), after which its zoom is reset.
    window = OpenWindow(kWindowRect);
    const std::uint32_t opened = Now();
    ASSERT_TRUE(ShowsStatus("searching for game area", 600));
    ASSERT_TRUE(ShowsStatus("Searching for game area", 5000));
    EXPECT_GE(Now() - opened, 3000u);
    const auto& events = desktop.Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().key, platform::Key::Control) << "Ctrl+0 once the window has settled";

    // The lobby: the first look makes the engine think, then it monitors.
    Show("01-lobby");
    ASSERT_TRUE(ShowsStatus("Thinking...", 5000));
    ASSERT_TRUE(ShowsStatus("Monitoring game...", 600));

    Controller().OnAutoPlay();
    ASSERT_TRUE(ShowsStatus("Playing...", 600));
    Controller().OnAutoPlay();
    ASSERT_TRUE(ShowsStatus("Monitoring game...", 600));
}

// The hint display is told why it has no table to show, once per change:
// the picture of a table that is gone must not stay up with its arrow.
TEST_F(Monitor, NoticeFollowsWhatThereIsToShow) {
    const auto lastNotice = [this] { return view.notices.empty() ? std::optional<Notice>() : view.notices.back().notice; };
    const auto tellsWithin = [&](Notice wanted, std::uint32_t ms) { return RunUntil([&] { return lastNotice() == wanted; }, ms); };
    desktop.RemoveWindow(window);
    desktop.SetBrowserOutOfReach(true);
    Start();
    ASSERT_TRUE(tellsWithin(Notice::kBrowserOutOfReach, 600));
    desktop.SetBrowserOutOfReach(false);  // the person closed it
    ASSERT_TRUE(tellsWithin(Notice::kNoGame, 600));
    window = OpenWindow(kWindowRect);
    ASSERT_TRUE(tellsWithin(Notice::kFindingPage, 600));
    Show("01-lobby");
    ASSERT_TRUE(tellsWithin(Notice::kOpenTable, 5000));
    Show("04-table-draw");
    ASSERT_TRUE(tellsWithin(Notice::kNone, 5000));
    RunFor(3000);
    desktop.RemoveWindow(window);
    ASSERT_TRUE(tellsWithin(Notice::kNoGame, 600));
    RunFor(2000);
    for (std::size_t i = 1; i < view.notices.size(); ++i) {
        EXPECT_NE(view.notices[i].notice, view.notices[i - 1].notice) << "told twice in a row at " << i;
    }
}

TEST(NoticeChoice, FollowsWindowAreaAndScreen) {
    const struct {
        NoticeFacts facts;
        Notice wanted;
    } cases[] = {
        {{.gameWindowKnown = false}, Notice::kNoGame},
        {{.gameWindowKnown = false, .browserOutOfReach = true}, Notice::kBrowserOutOfReach},
        // A visible browser outranks one out of reach: there is a window to read.
        {{.gameWindowKnown = true, .gameAreaKnown = false, .browserOutOfReach = true}, Notice::kFindingPage},
        {{.gameWindowKnown = true, .gameAreaKnown = true, .screenNumber = screen::screen_id::kLobby}, Notice::kOpenTable},
        {{.gameWindowKnown = true, .gameAreaKnown = true, .screenNumber = screen::screen_id::kOutsidePage},
         Notice::kOutsidePage},
        {{.gameWindowKnown = true, .gameAreaKnown = true, .screenNumber = screen::screen_id::kCardTable}, Notice::kNone},
        // Whatever the screen, a reading that offers something to press is
        // shown as it is: a dialog over the table, the page between games.
        {{.gameWindowKnown = true, .gameAreaKnown = true, .screenNumber = screen::screen_id::kOutsidePage,
          .elementOffered = true},
         Notice::kNone},
        {{.gameWindowKnown = true, .gameAreaKnown = true, .screenNumber = screen::screen_id::kLobby,
          .elementOffered = true},
         Notice::kNone},
        // A stale screen number means nothing while the area is unknown.
        {{.gameWindowKnown = true, .gameAreaKnown = false, .screenNumber = screen::screen_id::kCardTable},
         Notice::kFindingPage},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseNotice(c.facts), c.wanted) << static_cast<int>(c.wanted);
        EXPECT_EQ(NoticeText(ChooseNotice(c.facts)).empty(), c.wanted == Notice::kNone);
    }
    engine::StatusLine markersOnly;
    markersOnly.Set(engine::slot::kWinMarker);
    EXPECT_FALSE(OffersAnElement(markersOnly));
    engine::StatusLine dialog;
    dialog.Set(1);
    EXPECT_TRUE(OffersAnElement(dialog));
}

// Pages pass through frames the reader knows nothing of (a dialog fading in,
// a page loading): a notice about the page waits for a second look, so it
// does not flash over the game for one beat. A page that stays gets it.
TEST_F(Monitor, APageNoticeWaitsForASecondLook) {
    Show("01-lobby");
    Start();
    ASSERT_TRUE(RunUntil([this] { return !view.notices.empty() && view.notices.back().notice == Notice::kOpenTable; }, 6000));
    platform::Bitmap blank = desktop.Window(window)->image;
    std::fill(blank.pixels.begin(), blank.pixels.end(), 0xF0F0F0u);
    const auto outsideSaid = [this] {
        return std::count_if(view.notices.begin(), view.notices.end(),
                             [](const RecordingView::Told& t) { return t.notice == Notice::kOutsidePage; });
    };
    desktop.Window(window)->image = blank;
    RunFor(500);  // one beat
    Show("01-lobby");
    RunFor(2000);
    EXPECT_EQ(outsideSaid(), 0) << "a page seen for one beat";
    desktop.Window(window)->image = blank;
    RunFor(2000);
    EXPECT_EQ(outsideSaid(), 1) << "a page that stays";
    EXPECT_EQ(view.notices.back().notice, Notice::kOutsidePage);
}

TEST_F(Monitor, WindowNotInFrontKeepsSettling) {
    OpenOtherWindow();
    desktop.Window(window)->image = {};
    Start();
    RunFor(6000);
    EXPECT_EQ(view.Last(SkinField::kStatus), "searching for game area");
    EXPECT_TRUE(desktop.Events().empty()) << "no zoom reset into another window";
}

// With AlwaysHint the heartbeat asks for advice on every reading; without it
// no decision is requested at all (so the engine never thinks).
class MonitorAdvice : public Monitor, public ::testing::WithParamInterface<bool> {};

TEST_P(MonitorAdvice, OnlyWithAlwaysHint) {
    const bool alwaysHint = GetParam();
    State().settings.alwaysHint = alwaysHint;
    Show("04-table-draw");
    Start();
    RunFor(5000);
    bool thought = false;
    for (const auto& t : view.Of(SkinField::kStatus)) thought = thought || t.text == "Thinking...";
    EXPECT_EQ(thought, alwaysHint);
    ASSERT_GT(view.readings.size(), 5u);
    EXPECT_EQ(view.hints.size(), alwaysHint ? view.readings.size() : 0u) << "one hint per reading";
}

INSTANTIATE_TEST_SUITE_P(AlwaysHint, MonitorAdvice, ::testing::Bool());

TEST_F(Monitor, OpenBugReportPausesTheHeartbeat) {
    StartAndFindGame();
    view.bugReportOpen = true;
    const int captures = desktop.CaptureCount();
    const std::size_t texts = view.texts.size();
    const std::size_t readings = view.readings.size();
    RunFor(5000);
    EXPECT_EQ(desktop.CaptureCount(), captures);
    EXPECT_EQ(view.texts.size(), texts);
    EXPECT_EQ(view.readings.size(), readings);
    EXPECT_TRUE(timers.IsArmed(TimerId::kMonitor));
    view.bugReportOpen = false;
    RunFor(600);
    EXPECT_GT(view.readings.size(), readings) << "monitoring resumes once it closes";
}

TEST_F(Monitor, MinimisedToTrayAfterATenthOfASecondWhenAsked) {
    for (bool toTray : {true, false}) {
        SCOPED_TRACE(toTray);
        State().settings.minimizeToTray = toTray;
        view.hiddenToTray = 0;
        timers.SetSink(&Controller());
        Controller().OnMinimized();
        RunFor(99);
        EXPECT_EQ(view.hiddenToTray, 0);
        RunFor(1);
        EXPECT_EQ(view.hiddenToTray, toTray ? 1 : 0);
        RunFor(1000);
        EXPECT_EQ(view.hiddenToTray, toTray ? 1 : 0) << "once";
    }
}

}  // namespace
}  // namespace tovel::play
