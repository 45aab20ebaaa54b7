/*
 * Tests how `GameScreen::FindGameArea` finds the game inside an 840 × 700 Chromium window on a
 * fake desktop. Reference noise pictures are painted into a felt page where each test wants an
 * icon. Each call examines one screen region in turn, so the number of calls it takes shows which
 * region held the icon. The tests follow the anchor and slots that a hit sets, the last-hit
 * shortcut, skipping while a mouse button is held, and the one-time Ctrl+0 zoom reset. They also
 * follow the page-size adjustment measured through a page child or an X11 client area, and the
 * conflict report when another tool is seen resizing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "screen/game_screen.h"
#include "screen_scene.h"

namespace tovel::screen {
namespace {

using namespace testing;

// A plain background colour, so that only the painted pictures can match.
constexpr std::uint32_t kFelt = 0x205020;

// Counts conflict reports so that tests can check exactly when another tool's resizing is assumed.
class RecordingConflicts final : public ConflictReporter {
public:
    void ReportConflict() override { ++reports; }
    int reports = 0;
};

// A Chromium window of 840 × 700 at (100, 50) showing a felt page; icons are
// noise pictures painted into the page where a test wants them.
class GameAreaTest : public ::testing::Test {
protected:
    // Gives seven ids 19 × 19 pictures and gives 988, the home icon that `ShowHome` paints, a 23 ×
    // 23 picture.
    GameAreaTest() {
        for (std::int32_t id : {199, 190, 187, 184, 198, 157, 177}) references.Add(id, Noise(19, 19, id));
        references.Add(988, Noise(23, 23, 988));
        page = Filled(840, 700, kFelt);
        platform::FakeWindow w;
        w.className = "Chromium";
        w.title = "Canasta";
        // Right and bottom edges are inclusive, so 100..939 × 50..749 is 840 × 700, the size of
        // the page.
        w.outer = {100, 50, 939, 749};
        window = desktop.AddWindow(w);
        ShowPage();
        screen = std::make_unique<GameScreen>(desktop, reading, counters, conflicts, references.Images());
    }

    // The page child, when a test adds one, shows the same page.
    void ShowPage() {
        // Tests edit `page` and then call this so that the window, and the page child if there is
        // one, show the change.
        desktop.Window(window)->image = page;
        if (pageChild != platform::kNoWindow) desktop.Window(pageChild)->image = page;
    }
    void PaintIcon(std::int32_t id, std::int32_t x, std::int32_t y) {
        Paint(page, references.Picture(id), x, y);
        ShowPage();
    }

    // Calls identification until it succeeds; the number of calls it took.
    int CallsUntilFound(int most = 6) {
        for (int call = 1; call <= most; ++call) {
            if (screen->FindGameArea()) return call;
        }
        return 0;
    }

    platform::FakeDesktop desktop{Size{1600, 1200}};
    TestReferences references;
    platform::Bitmap page;
    platform::WindowId window = platform::kNoWindow;
    platform::WindowId pageChild = platform::kNoWindow;
    engine::TableReading reading;
    engine::ClickCounters counters;
    RecordingConflicts conflicts;
    std::unique_ptr<GameScreen> screen;
};

TEST_F(GameAreaTest, GearInTheBottomLeftQuarterPlacesTheAnchorAndSlots) {
    // The 19 × 19 gear at (391, 491) has its centre at (391 + 9, 491 + 9) = (400, 500). The anchor
    // lands 27 pixels left of that centre, at (373, 500).
    PaintIcon(157, 391, 491);  // centre (400, 500)
    EXPECT_EQ(CallsUntilFound(), 3) << "top-left, top-right, then bottom-left quarter";
    EXPECT_EQ(screen->ScreenNumber(), 5);
    EXPECT_EQ(screen->GetAnchor(), (Point{373, 500}));
    EXPECT_EQ(screen->Slots()[8], (Rect{565, 488, 619, 513}));
    EXPECT_EQ(screen->Slots()[10], (Rect{739, 488, 790, 512}));
    EXPECT_EQ(screen->Slots()[0], (Rect{0, 10, 0, 10}));
    EXPECT_TRUE(screen->IsGameAreaKnown());
}

TEST_F(GameAreaTest, TableIconsAreNeverLookedForOutsideTheBottomLeftQuarter) {
    // Twelve calls cycle through the regions more than once, yet the icon in the top-right quarter
    // is never matched.
    PaintIcon(177, 600, 100);  // top-right quarter
    EXPECT_EQ(CallsUntilFound(12), 0);
    EXPECT_FALSE(screen->IsGameAreaKnown());
    EXPECT_EQ(screen->GetAnchor(), (Point{0, 0}));
}

TEST_F(GameAreaTest, DialogIconsInTheirRegions) {
    // The anchor is the icon's centre itself: (600 + 9, 100 + 9).
    PaintIcon(199, 600, 100);  // close cross: top-right quarter, region 2
    EXPECT_EQ(CallsUntilFound(), 2);
    EXPECT_EQ(screen->ScreenNumber(), 1);
    EXPECT_EQ(screen->GetAnchor(), (Point{609, 109})) << "no shift for dialog icons";
}

TEST_F(GameAreaTest, LastHitShortcutFollowsSmallMovesAndIsDroppedOnResize) {
    PaintIcon(157, 391, 491);
    ASSERT_EQ(CallsUntilFound(), 3);
    // Clearing the page removes the old gear, so only the moved one can be found. The anchor moves
    // by the same (+5, −5) to (378, 495).
    page = Filled(840, 700, kFelt);
    PaintIcon(157, 391 + 5, 491 - 5);  // still inside the 51 × 51 box around the last hit
    EXPECT_TRUE(screen->FindGameArea());
    EXPECT_EQ(screen->GetAnchor(), (Point{378, 495}));

    // The outer width becomes 850. The size change drops the shortcut, and the next region in the
    // cycle holds no icon.
    desktop.Window(window)->outer = {100, 50, 949, 749};  // ten pixels wider
    EXPECT_FALSE(screen->FindGameArea()) << "the shortcut is gone; region 4 comes next in the cycle";
}

TEST_F(GameAreaTest, HeldMouseButtonReturnsThePreviousResultWithoutCapturing) {
    PaintIcon(157, 391, 491);
    ASSERT_EQ(CallsUntilFound(), 3);
    // An unchanged capture count and an empty event list show that the call used neither the
    // screen nor the input.
    const int captures = desktop.CaptureCount();
    desktop.SetButtonsSwapped(true);
    desktop.SetPhysicalButton(platform::MouseButton::Right, true);
    EXPECT_TRUE(screen->FindGameArea());
    EXPECT_EQ(desktop.CaptureCount(), captures);
    EXPECT_TRUE(desktop.Events().empty());
}

TEST_F(GameAreaTest, ZoomResetOnceAfterThreeSecondsInFrontAndNeverWhilePlaying) {
    // Making the window the foreground starts the three-second wait. At 2999 ms nothing is sent
    // yet.
    desktop.SetForeground(window);
    screen->FindGameArea();
    desktop.AdvanceClock(2999);
    screen->FindGameArea();
    EXPECT_TRUE(desktop.Events().empty());

    screen->SetAutoPlayOn(true);
    desktop.AdvanceClock(1);
    screen->FindGameArea();
    EXPECT_TRUE(desktop.Events().empty()) << "not while auto-play is on";

    screen->SetAutoPlayOn(false);
    screen->FindGameArea();
    using K = platform::InputEvent::Kind;
    // The expected sequence is Control down, 0 pressed and released, then Control up.
    ASSERT_EQ(desktop.Events().size(), 4u);
    EXPECT_EQ(desktop.Events()[0].kind, K::KeyDown);
    EXPECT_EQ(desktop.Events()[0].key, platform::Key::Control);
    EXPECT_EQ(desktop.Events()[1].key, platform::Key::Digit0);
    EXPECT_EQ(desktop.Events()[2].kind, K::KeyUp);
    EXPECT_EQ(desktop.Events()[3].key, platform::Key::Control);
    screen->FindGameArea();
    EXPECT_EQ(desktop.Events().size(), 4u) << "only once per window";
}

// Adds a page child with the window's top-left corner, and paints the home icon at (800, 100),
// whose centre is (811, 111).
class ContentSizeTest : public GameAreaTest {
protected:
    // The page child of a Windows Chromium window; its size is what gets measured.
    void AddPageChild(std::int32_t width, std::int32_t height) {
        platform::FakeWindow child;
        child.className = "Chrome_RenderWidgetHostHWND";
        child.outer = {100, 50, 100 + width - 1, 50 + height - 1};
        child.parent = window;
        pageChild = desktop.AddWindow(child);
        ShowPage();
    }
    void ShowHome() { PaintIcon(988, 840 - 40, 100); }
};

TEST_F(ContentSizeTest, TooWidePageIsNarrowedThenWidenedToExactly824) {
    AddPageChild(830, 588);
    ShowHome();
    screen->FindGameArea();  // sees the home icon
    screen->FindGameArea();  // adjusts
    // The frame is 840 − 830 = 10 wide. The first request asks for a page of 824 − 5 = 819, which
    // gives a window 829 wide.
    EXPECT_EQ(desktop.Window(window)->outer.Width(), 840 - 830 + 824 - 5);
    desktop.Window(pageChild)->outer.right = 100 + 819 - 1;
    screen->FindGameArea();
    // The page becomes 819 wide, so the window is widened to 829 − 819 + 824 = 834.
    EXPECT_EQ(desktop.Window(window)->outer.Width(), 829 - 819 + 824) << "page becomes 824 wide";
    desktop.Window(pageChild)->outer.right = 100 + 824 - 1;
    const int resizes = desktop.ResizeCount();
    screen->FindGameArea();
    EXPECT_EQ(desktop.ResizeCount(), resizes) << "an 824 × 588 page is left alone";
}

TEST_F(ContentSizeTest, WrongHeightIsResizedAndA600PageAfterThatIsAConflict) {
    AddPageChild(824, 601);
    ShowHome();
    screen->FindGameArea();
    screen->FindGameArea();
    // The frame takes 700 − 601 = 99 rows, so a 588-row page needs a window 687 high.
    EXPECT_EQ(desktop.Window(window)->outer.Height(), 700 - 601 + 588);
    EXPECT_EQ(conflicts.reports, 0);

    // After this program sized the window, a 600-row page is read as another tool's work.
    desktop.Window(pageChild)->outer.bottom = 50 + 600 - 1;
    const int resizes = desktop.ResizeCount();
    screen->FindGameArea();
    EXPECT_EQ(conflicts.reports, 1);
    EXPECT_EQ(desktop.ResizeCount(), resizes) << "no resize once another tool is seen";
}

TEST_F(ContentSizeTest, RefusedResizeIsNotAskedAgainNorTakenForOurs) {
    AddPageChild(824, 601);
    ShowHome();
    desktop.SetRefuseRequests(true);  // a maximised window, say
    screen->FindGameArea();
    screen->FindGameArea();
    // Only one request is made, although two scans ran.
    EXPECT_EQ(desktop.ResizeRequests(), 1);
    screen->FindGameArea();
    screen->FindGameArea();
    EXPECT_EQ(desktop.ResizeRequests(), 1) << "the same refusal is not waited out on every scan";

    desktop.Window(pageChild)->outer.bottom = 50 + 600 - 1;
    screen->FindGameArea();
    EXPECT_EQ(conflicts.reports, 0) << "we never sized the window, so a 600-pixel page is no other tool's";

    // Once the window changes, the manager may well agree.
    desktop.SetRefuseRequests(false);
    desktop.Window(window)->outer.bottom += 10;
    screen->FindGameArea();
    // The changed window brings two more requests in a single scan, and one of them takes effect.
    EXPECT_EQ(desktop.ResizeRequests(), 3);
    EXPECT_EQ(desktop.ResizeCount(), 1);
}

// A page of 830 × 600 would be adjusted if the home icon were seen and auto-play were off.
TEST_F(ContentSizeTest, NothingIsAdjustedWhilePlayingOrWithoutHomeIcon) {
    AddPageChild(830, 600);
    screen->FindGameArea();
    screen->FindGameArea();
    EXPECT_EQ(desktop.ResizeCount(), 0) << "no home icon seen";
    ShowHome();
    screen->SetAutoPlayOn(true);
    screen->FindGameArea();
    screen->FindGameArea();
    EXPECT_EQ(desktop.ResizeCount(), 0);
}

TEST_F(ContentSizeTest, LobbyAndOutsidePagesArePlacedByTheHomeIcon) {
    AddPageChild(824, 588);
    ShowHome();
    screen->FindGameArea();
    EXPECT_TRUE(screen->FindGameArea()) << "the page child makes a page without game icons the lobby";
    EXPECT_EQ(screen->ScreenNumber(), 7);
    EXPECT_EQ(screen->GetAnchor(), (Point{811, 111}));

    page = Filled(840, 700, kFelt);
    ShowPage();
    EXPECT_TRUE(screen->FindGameArea());
    EXPECT_EQ(screen->ScreenNumber(), 8) << "no home icon: the interstitial page";
    // A page without the home icon keeps the anchor that the lobby's home icon set.
    EXPECT_EQ(screen->GetAnchor(), (Point{811, 111})) << "placed where the lobby showed the home icon";
}

// Removing the window clears the known window and resets the anchor to (0, 0).
TEST_F(GameAreaTest, NoBrowserWindowLosesTheGameArea) {
    PaintIcon(157, 391, 491);
    ASSERT_EQ(CallsUntilFound(), 3);
    desktop.RemoveWindow(window);
    EXPECT_FALSE(screen->FindGameArea());
    EXPECT_FALSE(screen->IsGameWindowKnown());
    EXPECT_EQ(screen->GetAnchor(), (Point{0, 0}));
}

}  // namespace
}  // namespace tovel::screen

namespace tovel::screen {
namespace {

// On X11 there is no page child: an app-mode window's client area is the page.
TEST_F(GameAreaTest, AppModeWindowOnX11IsMeasuredByItsClientArea) {
    // An instance name of this form makes the client area stand for the page, here 830 × 588.
    auto* w = desktop.Window(window);
    w->instanceName = "127.0.0.1__games_canasta";
    w->client = Rect{101, 70, 101 + 830 - 1, 70 + 588 - 1};  // a 1-pixel border and a 20-pixel title bar
    PaintIcon(988, 840 - 40, 100);
    screen->FindGameArea();
    screen->FindGameArea();
    // The width is fixed as in the page-child case, 840 − 830 + 819 = 829, and the height stays
    // 700.
    EXPECT_EQ(desktop.Window(window)->outer.Width(), 840 - 830 + 824 - 5);
    EXPECT_EQ(desktop.Window(window)->outer.Height(), 700) << "the page height is right already";
}

TEST_F(GameAreaTest, NormalBrowserWindowOnX11HasNoMeasurablePage) {
    auto* w = desktop.Window(window);
    // A plain "chromium" instance has its tabs and toolbar inside the client area, so the client
    // area cannot stand for the page.
    w->instanceName = "chromium";
    w->client = Rect{101, 70, 101 + 830 - 1, 70 + 600 - 1};
    PaintIcon(988, 840 - 40, 100);
    screen->FindGameArea();
    EXPECT_FALSE(screen->FindGameArea()) << "tabs and toolbar share the client area: no lobby, no resize";
    EXPECT_EQ(desktop.ResizeCount(), 0);
}

}  // namespace
}  // namespace tovel::screen
