#include "input/mouse_input.h"

#include <gtest/gtest.h>

#include <set>

#include "input_fixture.h"

namespace tovel::input {
namespace {

using namespace testing;

// A game window of 800 × 600 at (100, 50) on a 1280 × 1024 screen.
class MouseInputTest : public ::testing::Test {
protected:
    MouseInputTest() {
        platform::FakeWindow w;
        w.className = "Chromium";
        w.title = "Canasta";
        w.outer = {100, 50, 899, 649};
        window = desktop.AddWindow(w);
        desktop.MoveCursor({1000, 900});
        desktop.ClearEvents();
    }

    platform::FakeDesktop desktop{Size{1280, 1024}};
    platform::WindowId window = platform::kNoWindow;
    engine::SeededRandom random{3};
};

TEST_F(MouseInputTest, WindowPointsAreOffsetByTheOuterTopLeftCorner) {
    EXPECT_EQ(WindowToScreen(desktop, window, {5, 7}), (Point{105, 57}));
    EXPECT_EQ(WindowToScreen(desktop, window, {-5, 0}), (Point{95, 50}));
    desktop.RemoveWindow(window);
    EXPECT_EQ(WindowToScreen(desktop, window, {5, 7}), std::nullopt);
}

TEST_F(MouseInputTest, PointInWindowAllowsZeroUpToTheSizeInPixels) {
    struct Case {
        std::int32_t x, y;
        bool inside;
    };
    for (const Case& c : {Case{0, 0, true}, Case{800, 600, true}, Case{400, 300, true}, Case{801, 0, false},
                          Case{0, 601, false}, Case{-1, 0, false}, Case{0, -1, false}}) {
        EXPECT_EQ(IsPointInWindow(desktop, window, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    desktop.RemoveWindow(window);
    EXPECT_FALSE(IsPointInWindow(desktop, window, 10, 10)) << "a vanished window contains nothing";
}

TEST_F(MouseInputTest, ButtonDownHonoursSwappedButtons) {
    using platform::MouseButton;
    struct Case {
        bool swapped, leftDown, rightDown, secondary, expected;
    };
    const Case cases[] = {
        {false, true, false, false, true},   {false, false, true, false, false}, {false, false, true, true, true},
        {true, true, false, false, false},   {true, false, true, false, true},   {true, true, false, true, true},
        {false, false, false, false, false}, {true, false, false, true, false},
    };
    for (const Case& c : cases) {
        desktop.SetButtonsSwapped(c.swapped);
        desktop.SetPhysicalButton(MouseButton::Left, c.leftDown);
        desktop.SetPhysicalButton(MouseButton::Right, c.rightDown);
        EXPECT_EQ(platform::IsMouseButtonDown(desktop, c.secondary), c.expected)
            << "swapped " << c.swapped << " left " << c.leftDown << " right " << c.rightDown << " secondary "
            << c.secondary;
    }
}

TEST_F(MouseInputTest, CursorMoveIsOneAbsoluteStep) {
    MoveCursorTo(desktop, {640, 480});
    ASSERT_EQ(desktop.Events().size(), 1u);
    EXPECT_EQ(desktop.Events()[0].kind, Kind::Move);
    EXPECT_EQ(desktop.CursorPosition(), (Point{640, 480}));
}

// Over many draws the clicked points cover exactly left..right-1 and
// top..bottom-1, as the classic modulo pick does.
TEST_F(MouseInputTest, ClickPointsCoverTheRectangleLessItsRightAndBottomEdges) {
    std::set<std::int32_t> xs, ys;
    for (int i = 0; i < 400; ++i) {
        desktop.ClearEvents();
        ASSERT_EQ(ClickInRect(desktop, random, window, {10, 20, 16, 26}), ClickResult::Pressed);
        const InputEvent down = OfKinds(desktop.Events(), {Kind::ButtonDown}).at(0);
        xs.insert(down.position.x - 100);
        ys.insert(down.position.y - 50);
    }
    EXPECT_EQ(xs, (std::set<std::int32_t>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(ys, (std::set<std::int32_t>{20, 21, 22, 23, 24, 25}));
}

TEST_F(MouseInputTest, ZeroWidthOrHeightIsClickedAtItsLeftOrTop) {
    for (int i = 0; i < 20; ++i) {
        desktop.ClearEvents();
        ASSERT_EQ(ClickInRect(desktop, random, window, {30, 40, 30, 50}), ClickResult::Pressed);
        ASSERT_EQ(ClickInRect(desktop, random, window, {60, 70, 80, 70}), ClickResult::Pressed);
        const auto downs = OfKinds(desktop.Events(), {Kind::ButtonDown});
        ASSERT_EQ(downs.size(), 2u);
        EXPECT_EQ(downs[0].position.x, 130);
        EXPECT_EQ(downs[1].position.y, 120);
    }
}

TEST_F(MouseInputTest, ClickTimelineWithRestoreAndWithout) {
    desktop.SetTick(100);
    ASSERT_EQ(ClickInRect(desktop, random, window, {200, 200, 210, 210}), ClickResult::Pressed);
    const auto& e = desktop.Events();
    ASSERT_EQ(e.size(), 4u) << Describe(e, 100);
    EXPECT_EQ(e[0].kind, Kind::Move);
    EXPECT_EQ(e[0].tick, 100u);
    EXPECT_EQ(e[1].kind, Kind::ButtonDown);
    EXPECT_EQ(e[1].tick, 250u);
    EXPECT_EQ(e[1].button, platform::MouseButton::Left);
    EXPECT_EQ(e[2].kind, Kind::ButtonUp);
    EXPECT_GE(e[2].tick, 300u);
    EXPECT_LE(e[2].tick, 307u);
    EXPECT_EQ(e[3].kind, Kind::Move);
    EXPECT_EQ(e[3].position, (Point{1000, 900})) << "the cursor goes back where the user left it";
    EXPECT_EQ(e[3].tick, e[2].tick + 100);

    desktop.ClearEvents();
    ClickOptions noRestore;
    noRestore.restoreCursor = false;
    ASSERT_EQ(ClickInRect(desktop, random, window, {200, 200, 210, 210}, noRestore), ClickResult::Pressed);
    ASSERT_EQ(desktop.Events().size(), 3u);
    EXPECT_EQ(desktop.Events().back().kind, Kind::ButtonUp);
}

TEST_F(MouseInputTest, DoubleClickPressesTwiceTenMillisecondsApart) {
    ClickOptions twice;
    twice.doubleClick = true;
    ASSERT_EQ(ClickInRect(desktop, random, window, {200, 200, 210, 210}, twice), ClickResult::Pressed);
    const auto presses = OfKinds(desktop.Events(), {Kind::ButtonDown, Kind::ButtonUp});
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[2].tick - presses[1].tick, 10u);
    EXPECT_EQ(presses[0].position, presses[2].position);
}

TEST_F(MouseInputTest, SwappedButtonsSendTheRightButton) {
    desktop.SetButtonsSwapped(true);
    ASSERT_EQ(ClickInRect(desktop, random, window, {200, 200, 210, 210}), ClickResult::Pressed);
    const auto presses = OfKinds(desktop.Events(), {Kind::ButtonDown, Kind::ButtonUp});
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[0].button, platform::MouseButton::Right);
    EXPECT_EQ(presses[1].button, platform::MouseButton::Right);
}

TEST_F(MouseInputTest, VanishedWindowIsNotClickedAndSaysSo) {
    desktop.RemoveWindow(window);
    EXPECT_EQ(ClickInRect(desktop, random, window, {200, 200, 210, 210}), ClickResult::WindowGone);
    EXPECT_TRUE(desktop.Events().empty());
}

// The window shrank after the rectangle was measured: a point past its edge
// is not clicked, although the window is still there.
TEST_F(MouseInputTest, PointPastTheWindowEdgeIsNotClicked) {
    EXPECT_EQ(ClickInRect(desktop, random, window, {800, 10, 800, 20}), ClickResult::NotPressed);
    EXPECT_EQ(ClickInRect(desktop, random, window, {10, 600, 20, 600}), ClickResult::NotPressed);
    EXPECT_EQ(ClickInRect(desktop, random, window, {-1, 10, -1, 20}), ClickResult::NotPressed);
    EXPECT_TRUE(desktop.Events().empty()) << Describe(desktop.Events(), 0);
}

// A window partly off the screen: the move would be clamped to the screen's
// edge and the press would land somewhere else.
TEST_F(MouseInputTest, PointOffTheScreenIsNotClicked) {
    desktop.Window(window)->outer = {-300, 50, 499, 649};
    EXPECT_EQ(ClickInRect(desktop, random, window, {100, 100, 110, 110}), ClickResult::NotPressed);
    EXPECT_TRUE(Presses(desktop).empty()) << Describe(desktop.Events(), 0);
    ASSERT_EQ(ClickInRect(desktop, random, window, {400, 100, 410, 110}), ClickResult::Pressed);
    const auto presses = Presses(desktop);
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_GE(presses[0].position.x, 100);
}

// Another window over the target (the assistant's own, always on top, or
// one the user opened): the press would land on it, so none is made; a
// point the cover leaves free is clicked as usual.
TEST_F(MouseInputTest, PointUnderAnotherWindowIsNotPressed) {
    platform::FakeWindow cover;
    cover.className = "canasta-tovel";
    cover.outer = {600, 300, 826, 627};
    desktop.AddWindow(cover);
    EXPECT_EQ(ClickInRect(desktop, random, window, {550, 300, 560, 310}), ClickResult::NotPressed);
    EXPECT_TRUE(Presses(desktop).empty()) << Describe(desktop.Events(), 0);
    EXPECT_EQ(ClickInRect(desktop, random, window, {100, 100, 110, 110}), ClickResult::Pressed);
    EXPECT_EQ(Presses(desktop).size(), 2u) << Describe(desktop.Events(), 0);
}

// The window moves or closes while the cursor travels to it (the hook
// answers the move): the press must not land where the window was.
TEST_F(MouseInputTest, WindowThatMovesOrClosesDuringTheClickIsNotPressedOutside) {
    struct Case {
        const char* what;
        std::function<void(platform::FakeDesktop&)> change;
        bool stillThere;
    };
    const Case cases[] = {
        {"moved", [this](platform::FakeDesktop& d) { d.Window(window)->outer = {500, 50, 1299, 649}; }, true},
        {"shrunk", [this](platform::FakeDesktop& d) { d.Window(window)->outer = {100, 50, 199, 149}; }, true},
        {"closed", [this](platform::FakeDesktop& d) { d.RemoveWindow(window); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::FakeDesktop d{Size{1280, 1024}};
        platform::FakeWindow w;
        w.className = "Chromium";
        w.title = "Canasta";
        w.outer = {100, 50, 899, 649};
        window = d.AddWindow(w);
        bool changed = false;
        d.SetInputHook([&](const InputEvent& e, platform::FakeDesktop& desk) {
            if (e.kind == Kind::Move && !changed) {
                changed = true;
                c.change(desk);
            }
        });
        const ClickResult result = ClickInRect(d, random, window, {300, 300, 310, 310});
        const auto info = d.Describe(window);
        for (const InputEvent& e : OfKinds(d.Events(), {Kind::ButtonDown, Kind::ButtonUp})) {
            ASSERT_TRUE(info.has_value()) << "pressed in a window that is gone: " << Describe(d.Events(), 0);
            EXPECT_TRUE(info->outer.Contains(e.position)) << Describe(d.Events(), 0);
        }
        EXPECT_EQ(d.CursorPosition(), (Point{0, 0})) << "the cursor still goes back";
        EXPECT_EQ(info.has_value(), c.stillThere);
        EXPECT_EQ(result, c.stillThere ? ClickResult::NotPressed : ClickResult::WindowGone);
    }
}

TEST(WaitPumping, PumpsUntilTheTimeHasPassedByTheTickCount) {
    struct Case {
        std::uint32_t start, wait, pumpSleeps, expectedEnd;
    };
    // A pump whose handler takes 300 ms uses up a 100 ms wait by itself; the
    // tick count may wrap during the wait.
    for (const Case& c : {Case{1000, 50, 0, 1050}, Case{1000, 0, 0, 1000}, Case{1000, 100, 300, 1300},
                          Case{0xFFFFFFF0u, 50, 0, 0x22u}}) {
        platform::FakeDesktop desktop;
        desktop.SetTick(c.start);
        ScriptedPump pump;
        bool slept = false;
        pump.onPump = [&] {
            if (!slept) desktop.Sleep(c.pumpSleeps);
            slept = true;
        };
        WaitPumping(desktop, pump, c.wait);
        EXPECT_EQ(desktop.TickCount(), c.expectedEnd) << c.start << " + " << c.wait;
        EXPECT_GE(pump.calls, 1) << "pending events run even for a zero wait";
    }
}

}  // namespace
}  // namespace tovel::input
