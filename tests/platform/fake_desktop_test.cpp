/*
 * Exercises the fake desktop that stands in for a window system in tests: how it stacks windows,
 * composes their fills and images into screen captures, decides visibility and hit tests, refuses
 * and counts requests, and records synthesized input against a virtual clock. Most tests share a
 * fixture of two overlapping top-level windows and a child. They then change one window's fields
 * directly through Window() and check captures, listings and descriptions. Rectangles are
 * inclusive on all four edges, which several cases probe at the boundary pixel.
 */
#include "platform/fake_desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "platform/png_file.h"
#include "temp_folder.h"

namespace tovel::platform {
namespace {

Bitmap Solid(std::int32_t width, std::int32_t height, std::uint32_t colour) {
    Bitmap b;
    b.width = width;
    b.height = height;
    // Both factors are widened before multiplying, so a large width times height cannot overflow
    // 32-bit arithmetic.
    b.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
    return b;
}

FakeWindow Plain(const std::string& title, Rect outer, std::uint32_t fill, WindowId parent = kNoWindow) {
    FakeWindow w;
    w.className = "Chrome_WidgetWin_1";
    w.title = title;
    w.outer = outer;
    w.fill = fill;
    // With the default parent the window is top-level; a child passes its parent's id.
    w.parent = parent;
    return w;
}

// Two overlapping windows and a child: back (10..59, 10..59) red, front
// (40..89, 40..89) green with a blue child at (55..64, 55..64).
class FakeDesktopScene : public ::testing::Test {
protected:
    // Members initialise in declaration order: back is added before front, so front starts on top,
    // and child must follow front to use its id.
    FakeDesktop desktop{{100, 100}};
    WindowId back = desktop.AddWindow(Plain("back", {10, 10, 59, 59}, 0xFF0000));
    WindowId front = desktop.AddWindow(Plain("front", {40, 40, 89, 89}, 0x00FF00));
    WindowId child = desktop.AddWindow(Plain("child", {55, 55, 64, 64}, 0x0000FF, front));
};

TEST_F(FakeDesktopScene, TopLevelWindowsAreListedTopFirstAndChildrenAreNot) {
    auto list = desktop.TopLevelWindows();
    ASSERT_EQ(list.size(), 2u);
    // Front was added last, so it is listed first; the child belongs to front and never appears in
    // this list.
    EXPECT_EQ(list[0].id, front);
    EXPECT_EQ(list[1].id, back);
    // Raise changes only the stacking; the foreground stays empty because nothing was activated.
    desktop.Raise(back);
    EXPECT_EQ(desktop.TopLevelWindows()[0].id, back);
    EXPECT_EQ(desktop.ForegroundWindow(), kNoWindow) << "raising alone does not activate";
}

TEST_F(FakeDesktopScene, CompositionPaintsTopmostWindowLastAndChildrenOverParents) {
    Bitmap shot;
    ASSERT_TRUE(desktop.CaptureScreen({0, 0, 99, 99}, shot));
    struct Case { Point p; std::uint32_t colour; };
    // Traced against the scene: (5,5) lies in no window; (20,20) only in back; (45,45) in both,
    // with front on top; (54,54) is one pixel short of the child's 55; (57,57) is in the child;
    // (89,89) is front's inclusive corner; (90,90) is just past it.
    for (const Case& c : {Case{{5, 5}, 0x000000u}, Case{{20, 20}, 0xFF0000u}, Case{{45, 45}, 0x00FF00u},
                          Case{{54, 54}, 0x00FF00u}, Case{{57, 57}, 0x0000FFu}, Case{{89, 89}, 0x00FF00u},
                          Case{{90, 90}, 0x000000u}}) {
        EXPECT_EQ(shot.At(c.p.x, c.p.y), c.colour) << c.p.x << "," << c.p.y;
    }
    // With back on top it covers 10..59, so (45,45) turns red. The child shows only where it
    // extends past 59: (62,62) stays blue and (57,57) is hidden, because a child is painted at its
    // parent's place in the stack.
    desktop.Raise(back);
    ASSERT_TRUE(desktop.CaptureScreen({0, 0, 99, 99}, shot));
    EXPECT_EQ(shot.At(45, 45), 0xFF0000u);
    EXPECT_EQ(shot.At(62, 62), 0x0000FFu) << "child outside the covered part still shows";
    EXPECT_EQ(shot.At(57, 57), 0xFF0000u) << "child inside the covered part does not";
}

TEST_F(FakeDesktopScene, HiddenMinimisedOrRemovedWindowsDoNotShow) {
    desktop.Window(front)->minimised = true;
    Bitmap shot;
    // A one-pixel area gives a 1 x 1 shot whose only pixel is screen point (52,52), where back
    // shows through once front is minimised.
    ASSERT_TRUE(desktop.CaptureScreen({52, 52, 52, 52}, shot));
    EXPECT_EQ(shot.At(0, 0), 0xFF0000u);
    EXPECT_EQ(desktop.TopLevelWindowAt({52, 52}), back);
    const auto info = desktop.Describe(front);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->visible) << "a minimised window stays the user's window";
    EXPECT_TRUE(info->minimised);

    desktop.Window(front)->minimised = false;
    // Front is restored before hiding, so the check that follows isolates hiding.
    desktop.Window(front)->visible = false;
    EXPECT_FALSE(desktop.Describe(child)->visible) << "a child of a hidden window is hidden";

    // Front's id is unknown afterwards, so Descendants finds nothing for it.
    desktop.RemoveWindow(front);
    EXPECT_FALSE(desktop.Describe(front));
    EXPECT_FALSE(desktop.Describe(child)) << "removing a window removes its children";
    EXPECT_TRUE(desktop.Descendants(front).empty());
}

TEST_F(FakeDesktopScene, CaptureOutsideTheScreenIsBlackAndClipsTheImage) {
    Bitmap image = Solid(3, 3, 0x111111);
    // Index 4 of a 3 x 3 image is its pixel (1,1).
    image.pixels[4] = 0x222222;  // centre
    // The window covers 0..1, two pixels square, which is smaller than its 3 x 3 image.
    const WindowId w = desktop.AddWindow(Plain("img", {0, 0, 1, 1}, 0xFFFFFF));
    desktop.Window(w)->image = image;
    Bitmap shot;
    // The area -1..1 is three pixels wide. Shot (0,0) is screen (-1,-1), off the screen. Shot
    // (1,1) is screen (0,0), the image's first pixel. Shot (2,2) is screen (1,1), the image's
    // centre.
    ASSERT_TRUE(desktop.CaptureScreen({-1, -1, 1, 1}, shot));
    ASSERT_EQ(shot.width, 3);
    ASSERT_EQ(shot.height, 3);
    EXPECT_EQ(shot.At(0, 0), 0u);
    EXPECT_EQ(shot.At(1, 1), 0x111111u);
    EXPECT_EQ(shot.At(2, 2), 0x222222u);
    // Screen (2,2) falls on the image's bottom-right pixel but outside the window's rectangle.
    ASSERT_TRUE(desktop.CaptureScreen({2, 2, 2, 2}, shot));
    EXPECT_EQ(shot.At(0, 0), 0u) << "the image is clipped to the window, not shown beyond it";
    // Right 4 lies left of left 5, an inverted area: the capture fails and leaves the shot empty.
    EXPECT_FALSE(desktop.CaptureScreen({5, 5, 4, 9}, shot));
    EXPECT_TRUE(shot.Empty());
}

TEST(CapturableArea, EmptyOrLargerThanTheCapIsNot) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const struct {
        Rect rect;
        bool capturable;
    } cases[] = {
        {{0, 0, 0, 0}, true},
        {{0, 0, 8191, 8191}, true},           // exactly the cap
        {{0, 0, 8192, 8191}, false},
        {{-100, -100, 1379, 1123}, true},     // a window partly off the screen
        {{0, 0, 31999, 31999}, false},
        {{10, 10, 9, 20}, false},
        {{kMin, kMin, kMax, kMax}, false},    // widths that overflow 32 bits
        {{kMin, 0, kMax, 0}, false},
    };
    // Widths and heights count both edges: 0..8191 is 8192 pixels, exactly the cap, and a right
    // edge of 8192 makes 8193. The off-screen case is 1480 x 1224, within the cap. kMin to kMax
    // spans 2^32 - 1 pixels, which a 32-bit width cannot hold.
    for (const auto& c : cases) {
        EXPECT_EQ(IsCapturableArea(c.rect), c.capturable)
            << c.rect.left << "," << c.rect.top << " - " << c.rect.right << "," << c.rect.bottom;
    }
    // A refused area fails before any capture is counted and leaves the shot empty.
    FakeDesktop desktop{Size{1280, 1024}};
    Bitmap shot;
    EXPECT_FALSE(desktop.CaptureScreen({0, 0, 31999, 31999}, shot));
    EXPECT_TRUE(shot.Empty());
    EXPECT_EQ(desktop.CaptureCount(), 0);
}

TEST_F(FakeDesktopScene, WindowAtPointFollowsStackingAndSkipsHiddenWindows) {
    struct Case { Point p; WindowId expected; };
    for (const Case& c : {Case{{45, 45}, front}, Case{{52, 52}, front}, Case{{20, 20}, back}, Case{{95, 95}, kNoWindow},
                          Case{{10, 10}, back}, Case{{9, 10}, kNoWindow}}) {
        // (10,10) is back's inclusive top-left corner and (9,10) is one pixel left of it; (52,52)
        // lies in front but outside its child; (95,95) lies in no window.
        EXPECT_EQ(desktop.TopLevelWindowAt(c.p), c.expected) << c.p.x << "," << c.p.y;
    }
    // Hiding front lets the hit test fall through to back.
    desktop.Window(front)->visible = false;
    EXPECT_EQ(desktop.TopLevelWindowAt({45, 45}), back);
}

// What BringToFront and ResizeWindow promise is the contract's
// (desktop_contract_test.cpp); the fake's own part is refusing on request
// and counting what it did.
TEST_F(FakeDesktopScene, RequestsAreRefusedOnRequestAndCounted) {
    // A positive size is carried out; a zero width and an unknown id are refused.
    EXPECT_TRUE(desktop.ResizeWindow(back, {30, 20}));
    EXPECT_FALSE(desktop.ResizeWindow(back, {0, 20}));
    EXPECT_FALSE(desktop.ResizeWindow(999, {10, 10}));

    // From here on every request fails.
    desktop.SetRefuseRequests(true);
    EXPECT_FALSE(desktop.BringToFront(back));
    EXPECT_EQ(desktop.TopLevelWindows()[0].id, front) << "a refused request changes nothing";
    EXPECT_FALSE(desktop.ResizeWindow(front, {10, 10}));
    EXPECT_EQ(desktop.Describe(front)->outer, (Rect{40, 40, 89, 89}));
    // Only the first resize was carried out, but all four ResizeWindow calls count as requests,
    // including the invalid ones and the refused one.
    EXPECT_EQ(desktop.ResizeCount(), 1);
    EXPECT_EQ(desktop.ResizeRequests(), 4);
}

TEST(FakeDesktop, InputIsRecordedInOrderWithTheVirtualClock) {
    FakeDesktop desktop{{100, 100}};
    // The tick starts 16 short of wrapping. The Sleep of 50 wraps it to 34, and advancing by 7
    // gives 41; these are the ticks the expected events carry.
    desktop.SetTick(0xFFFFFFF0u);
    desktop.PressKey(Key::Shift);
    desktop.Sleep(50);
    desktop.MoveCursor({120, 30});
    desktop.PressButton(MouseButton::Left);
    desktop.AdvanceClock(7);
    desktop.ReleaseButton(MouseButton::Left);
    desktop.ReleaseKey(Key::Shift);

    using K = InputEvent::Kind;
    // The move event keeps the requested point (120,30), but later events carry the cursor as
    // clamped to x = 99 on the 100-wide screen; the key-down carries the starting cursor (0,0).
    const std::vector<InputEvent> expected{
        {K::KeyDown, {0, 0}, MouseButton::Left, Key::Shift, 0xFFFFFFF0u},
        {K::Move, {120, 30}, MouseButton::Left, Key::Shift, 34},
        {K::ButtonDown, {99, 30}, MouseButton::Left, Key::Shift, 34},
        {K::ButtonUp, {99, 30}, MouseButton::Left, Key::Shift, 41},
        {K::KeyUp, {99, 30}, MouseButton::Left, Key::Shift, 41},
    };
    EXPECT_EQ(desktop.Events(), expected);
    EXPECT_EQ(desktop.CursorPosition(), (Point{99, 30})) << "moves are clamped to the screen";
    // Presses made through the desktop are recorded as events but do not change the button state
    // it reports; only SetPhysicalButton does.
    EXPECT_FALSE(desktop.IsButtonDown(MouseButton::Left)) << "synthesized presses are not the user's hand";
    desktop.SetPhysicalButton(MouseButton::Right, true);
    EXPECT_TRUE(desktop.IsButtonDown(MouseButton::Right));
}

TEST(FakeDesktop, InputHookCanChangeTheSceneAndIsNotReentered) {
    FakeDesktop desktop{{100, 100}};
    const WindowId w = desktop.AddWindow(Plain("game", {0, 0, 99, 99}, 0x000000));
    int calls = 0;
    // The hook runs for recorded events and may change the desktop it is handed.
    desktop.SetInputHook([&](const InputEvent& e, FakeDesktop& d) {
        ++calls;
        if (e.kind == InputEvent::Kind::ButtonUp) {
            d.Window(w)->fill = 0xABCDEF;
            d.MoveCursor({1, 1});  // recorded, but does not call the hook again
        }
    });
    desktop.PressButton(MouseButton::Left);
    desktop.ReleaseButton(MouseButton::Left);
    // There are two calls, for the press and the release. The move made inside the hook is
    // recorded as a third event but raises no third call.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(desktop.Events().size(), 3u);
    Bitmap shot;
    // The fill changed inside the hook shows in the next capture.
    ASSERT_TRUE(desktop.CaptureScreen({5, 5, 5, 5}, shot));
    EXPECT_EQ(shot.At(0, 0), 0xABCDEFu);
}

TEST(FakeDesktop, WindowImageComesFromAPngFile) {
    FakeDesktop desktop{{10, 10}};
    const WindowId w = desktop.AddWindow(Plain("game", {2, 2, 5, 5}, 0));
    const test::TempFolder folder;
    const auto path = folder.File("window.png");
    ASSERT_TRUE(WritePngFile(path, Solid(2, 2, 0x123456)));
    // The failed load of a missing path leaves the earlier image in place. The file is then
    // removed before capturing and the image still shows, so loading keeps the pixels.
    EXPECT_TRUE(desktop.LoadWindowImage(w, path));
    EXPECT_FALSE(desktop.LoadWindowImage(w, path + ".missing"));
    std::filesystem::remove(path);
    Bitmap shot;
    // Row y = 2 from x = 2 to 4 holds two pixels of the 2 x 2 image; x = 4 lies inside the window
    // but past the image and reads 0.
    ASSERT_TRUE(desktop.CaptureScreen({2, 2, 4, 2}, shot));
    EXPECT_EQ(shot.pixels, (std::vector<std::uint32_t>{0x123456, 0x123456, 0}));
}

}  // namespace
}  // namespace tovel::platform
