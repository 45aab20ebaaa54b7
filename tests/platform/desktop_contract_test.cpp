// The Desktop contract (src/platform/desktop.h), run against every desktop
// through its scene: the same cases for the fake, X11 and Win32.
#include "desktop_contract.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "eventually.h"

namespace tovel::platform::testing {
namespace {

using Kind = ReceivedInput::Kind;

// Keeps the listed order, so a test can compare whole sequences.
std::vector<WindowId> Ids(const std::vector<WindowInfo>& list) {
    std::vector<WindowId> ids;
    for (const auto& w : list) ids.push_back(w.id);
    return ids;
}

// The listed windows among `ours`, in listed order. A real desktop may have
// windows of its own (a tray, a panel) besides the scene's.
std::vector<WindowId> Among(const std::vector<WindowInfo>& list, std::set<WindowId> ours) {
    std::vector<WindowId> ids;
    for (const auto& w : list) {
        // `ours` is taken by value, so the braced lists at the call sites build it in place.
        if (ours.count(w.id) != 0) ids.push_back(w.id);
    }
    return ids;
}

std::int64_t CountColour(const Bitmap& shot, std::uint32_t colour) {
    // Whole 32-bit words are compared, so a pixel counts only when its top byte is zero as well.
    return std::count(shot.pixels.begin(), shot.pixels.end(), colour);
}

TEST_P(DesktopContract, ListsWindowsTopFirstWithClassAndTitle) {
    // Both titles hold non-ASCII text, one written as is and one as escaped bytes, so the desktop
    // must return titles byte for byte.
    const WindowId lower = scene->AddWindow({"TovelLower", "Lower – Tëst", {100, 100, 399, 299}, 0xFF0000});
    const WindowId upper = scene->AddWindow({"TovelUpper", "Upper \xC3\xA9", {200, 200, 499, 399}, 0x0000FF});
    ASSERT_NE(lower, kNoWindow);
    ASSERT_NE(upper, kNoWindow);

    const auto list = scene->desktop().TopLevelWindows();
    // AddWindow puts each new window on top, and upper was added last, so the top-first order is
    // upper, then lower.
    EXPECT_EQ(Among(list, {lower, upper}), (std::vector<WindowId>{upper, lower}));
    // find dereferences what find_if returns. It is only called after the assertion below has
    // shown that both windows are listed.
    const auto find = [&](WindowId id) { return *std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.id == id; }); };
    ASSERT_EQ(Among(list, {lower, upper}).size(), 2u);
    EXPECT_EQ(find(upper).className, "TovelUpper");
    EXPECT_EQ(find(upper).title, "Upper \xC3\xA9");
    EXPECT_EQ(find(lower).className, "TovelLower");
    EXPECT_EQ(find(lower).title, "Lower – Tëst");
    EXPECT_TRUE(find(lower).visible);
    EXPECT_FALSE(find(lower).minimised);
    // Children are no top-level windows.
    const WindowId child = scene->AddChild(upper, {10, 10, 59, 59}, 0x00FF00, "TovelChild");
    // The list is read again after the child exists.
    for (const auto& w : scene->desktop().TopLevelWindows()) EXPECT_NE(w.id, child);
}

TEST_P(DesktopContract, OuterRectangleHoldsTheFrameAndCaptureIsExact) {
    // Rect corners are inclusive, as the width and height checks of the other tests show. This
    // client area is 300 by 200 pixels.
    const Rect asked{100, 120, 399, 319};
    const WindowId window = scene->AddWindow({"TovelFrame", "frame", asked, 0x123456});
    ASSERT_NE(window, kNoWindow);
    const auto info = scene->desktop().Describe(window);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->client.Width(), asked.Width());
    EXPECT_EQ(info->client.Height(), asked.Height());
    // A frame with a title bar around the client area.
    EXPECT_GT(info->outer.Height(), info->client.Height());
    // Both client corners lie inside the outer rectangle, so the frame surrounds the client area.
    EXPECT_TRUE(info->outer.Contains({info->client.left, info->client.top}));
    EXPECT_TRUE(info->outer.Contains({info->client.right, info->client.bottom}));

    Bitmap shot;
    ASSERT_TRUE(scene->desktop().CaptureScreen(info->outer, shot));
    ASSERT_EQ(shot.width, info->outer.Width());
    ASSERT_EQ(shot.height, info->outer.Height());
    // Every client pixel has the exact colour, and no frame pixel has it.
    EXPECT_EQ(CountColour(shot, 0x123456), std::int64_t{asked.Width()} * asked.Height());
    // Client corners are shifted into the capture's coordinates, where (0, 0) is the outer
    // top-left corner.
    EXPECT_EQ(shot.At(info->client.left - info->outer.left, info->client.top - info->outer.top), 0x123456u);
    EXPECT_EQ(shot.At(info->client.right - info->outer.left, info->client.bottom - info->outer.top), 0x123456u);
    EXPECT_NE(shot.At(0, 0), 0x123456u);
    // ASSERT stops at the first offending pixel rather than reporting thousands.
    for (std::uint32_t pixel : shot.pixels) ASSERT_EQ(pixel & 0xFF000000u, 0u) << "the unused byte is zero";
}

TEST_P(DesktopContract, CaptureBeyondTheScreenIsBlack) {
    const Size screen = scene->desktop().ScreenSize();
    EXPECT_EQ(screen, scene->Traits().screen);
    // A white window covers the whole screen, so any pixel of it read past the edge would be
    // nonzero.
    const WindowId window = scene->AddWindow({"TovelFull", "full", {0, 0, screen.width - 1, screen.height - 1}, 0xFFFFFF});
    ASSERT_NE(window, kNoWindow);
    Bitmap shot;
    // A 4 by 4 capture over the bottom-right corner: columns and rows 0–1 lie on screen and 2–3
    // beyond it. Each pixel checked has at least one coordinate off screen.
    ASSERT_TRUE(scene->desktop().CaptureScreen({screen.width - 2, screen.height - 2, screen.width + 1, screen.height + 1}, shot));
    ASSERT_EQ(shot.width, 4);
    ASSERT_EQ(shot.height, 4);
    EXPECT_EQ(shot.At(3, 3), 0u);
    EXPECT_EQ(shot.At(2, 0), 0u);
    EXPECT_EQ(shot.At(0, 2), 0u);
    // Here columns and rows 0–1 lie at −2 and −1, off screen. So (1, 3) is off by its x and (3, 1)
    // by its y.
    ASSERT_TRUE(scene->desktop().CaptureScreen({-2, -2, 1, 1}, shot));
    EXPECT_EQ(shot.At(0, 0), 0u);
    EXPECT_EQ(shot.At(1, 3), 0u);
    EXPECT_EQ(shot.At(3, 1), 0u);

    shot.width = 5;  // a stale picture is emptied by a refusal
    // A right edge of 9 left of a left edge of 10 makes an empty rectangle.
    EXPECT_FALSE(scene->desktop().CaptureScreen({10, 10, 9, 20}, shot));
    EXPECT_TRUE(shot.Empty());
}

// Rebuilds a Bitmap from what a capture hands over row by row, and notes
// any pixel that arrives twice, never, or outside the announced size.
class RecordingSink final : public PixelRowSink {
public:
    bool Start(std::int32_t width, std::int32_t height) override {
        ++starts;
        shot.width = width;
        shot.height = height;
        // Every pixel starts as 0xFFFFFFFF, which no delivered pixel can keep because Row clears
        // its top byte. A sentinel left over is a pixel never delivered, and a write over a
        // non-sentinel is one delivered twice.
        shot.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFFFFFFFFu);
        return true;
    }
    void Row(std::int32_t y, std::int32_t x, const PixelWord* pixels, std::int32_t count) override {
        // Rows before Start, after a second Start, or reaching outside the announced size are
        // counted and dropped rather than written, so the vector is never indexed out of range.
        if (starts != 1 || y < 0 || y >= shot.height || x < 0 || count < 0 || x + count > shot.width) {
            ++misplaced;
            return;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            // Row-major index: with a width of 80, y = 2, x = 5 and i = 0, the pixel lands at 2 ×
            // 80 + 5 = 165.
            PixelWord& at = shot.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.width) + x + i];
            if (at != 0xFFFFFFFFu) ++misplaced;
            at = pixels[i] & 0x00FFFFFFu;  // the top byte is the platform's
        }
    }
    std::int64_t Missing() const { return std::count(shot.pixels.begin(), shot.pixels.end(), 0xFFFFFFFFu); }

    Bitmap shot;
    int starts = 0;
    int misplaced = 0;
};

TEST_P(DesktopContract, CaptureByRowsHandsOverWhatCaptureScreenReads) {
    const Size screen = scene->desktop().ScreenSize();
    const WindowId left = scene->AddWindow({"TovelRowsA", "a", {0, 0, screen.width / 2 - 1, screen.height - 1}, 0x2468AC});
    const WindowId right = scene->AddWindow({"TovelRowsB", "b", {screen.width / 2, 0, screen.width - 1, screen.height - 1}, 0xC0FFEE});
    // On top of both, so that rows differ from each other as well as columns.
    const WindowId middle = scene->AddWindow({"TovelRowsC", "c", {screen.width / 2 - 20, 70, screen.width / 2 + 19, 109}, 0x135790});
    ASSERT_NE(left, kNoWindow);
    ASSERT_NE(right, kNoWindow);
    ASSERT_NE(middle, kNoWindow);
    const struct {
        const char* what;
        Rect rect;
    } cases[] = {
        {"across the three windows", {screen.width / 2 - 40, 50, screen.width / 2 + 39, 129}},
        {"one pixel", {10, 60, 10, 60}},
        {"the whole screen", {0, 0, screen.width - 1, screen.height - 1}},
        {"beyond the bottom right", {screen.width - 3, screen.height - 3, screen.width + 2, screen.height + 2}},
        {"beyond the top left", {-5, -5, 4, 4}},
    };
    // Each case needs only that the row capture and CaptureScreen agree on the same rectangle,
    // whatever its colours, including off-screen parts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap expected;
        ASSERT_TRUE(scene->desktop().CaptureScreen(c.rect, expected));
        RecordingSink sink;
        ASSERT_TRUE(scene->desktop().CaptureScreenRows(c.rect, sink));
        EXPECT_EQ(sink.starts, 1);
        EXPECT_EQ(sink.misplaced, 0);
        EXPECT_EQ(sink.Missing(), 0);
        // The size is checked apart from the pixels, since the vector comparison below cannot tell
        // 2×8 from 4×4.
        EXPECT_EQ(sink.shot.width, c.rect.Width());
        EXPECT_EQ(sink.shot.height, c.rect.Height());
        EXPECT_TRUE(sink.shot.pixels == expected.pixels) << "the same pixels as CaptureScreen";
    }
    Bitmap across;
    // The middle window is 40 by 40 inside this 80 by 80 rectangle, with the halves on either
    // side. All three colours showing proves the agreement above was not that of a uniform
    // picture.
    ASSERT_TRUE(scene->desktop().CaptureScreen(cases[0].rect, across));
    EXPECT_GT(CountColour(across, 0x135790), 0) << "the case shows every window";
    EXPECT_GT(CountColour(across, 0x2468AC), 0);
    EXPECT_GT(CountColour(across, 0xC0FFEE), 0);
    // Refused as CaptureScreen refuses, before the sink is asked for room.
    for (const Rect refused : {Rect{10, 10, 9, 20}, Rect{0, 0, 31999, 31999}}) {
        RecordingSink sink;
        EXPECT_FALSE(scene->desktop().CaptureScreenRows(refused, sink));
        EXPECT_EQ(sink.starts, 0);
    }
}

TEST_P(DesktopContract, HugeCaptureIsRefusedBeforeAnythingIsAllocated) {
    Bitmap shot;
    // 4 GB of pixels: were it allocated, the test would die or crawl.
    EXPECT_FALSE(scene->desktop().CaptureScreen({0, 0, 31999, 31999}, shot));
    EXPECT_TRUE(shot.Empty());
    // Also 32000 pixels square but mostly off screen, so the size alone decides the refusal, not
    // how much of it is on screen.
    EXPECT_FALSE(scene->desktop().CaptureScreen({-16000, -16000, 15999, 15999}, shot));
    // A normal capture into the same bitmap still succeeds after two refusals.
    EXPECT_TRUE(scene->desktop().CaptureScreen({0, 0, 99, 99}, shot));
    EXPECT_EQ(shot.width, 100);
}

TEST_P(DesktopContract, MinimisedWindowStaysListedButIsNotUnderAnyPoint) {
    const WindowId window = scene->AddWindow({"TovelMini", "mini", {100, 100, 399, 299}, 0x00FF00});
    ASSERT_NE(window, kNoWindow);
    Desktop& desktop = scene->desktop();
    // Before minimising, a point in the client area answers the window.
    EXPECT_EQ(desktop.TopLevelWindowAt({200, 200}), window);
    scene->Minimise(window);
    const auto info = desktop.Describe(window);
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->minimised);
    EXPECT_TRUE(info->visible) << "a minimised window stays the user's window";
    EXPECT_EQ(Among(desktop.TopLevelWindows(), {window}), std::vector<WindowId>{window});
    // Minimise returns once the window is described as minimised, but the screen may still show it
    // for a while, hence the wait.
    EXPECT_TRUE(Eventually([&] { return desktop.TopLevelWindowAt({200, 200}) != window; }));
}

TEST_P(DesktopContract, BringToFrontChangesStackingForegroundAndWindowAtPoint) {
    const WindowId a = scene->AddWindow({"TovelA", "a", {100, 100, 499, 399}, 0xFF0000});
    const WindowId b = scene->AddWindow({"TovelB", "b", {300, 250, 699, 549}, 0x0000FF});
    ASSERT_NE(a, kNoWindow);
    ASSERT_NE(b, kNoWindow);
    Desktop& desktop = scene->desktop();
    // (350, 300) lies in both client areas, (150, 150) only in a's, and (1000, 900) in neither
    // window.
    const Point overlap{350, 300};
    // b was added last, so it is on top where the two overlap.
    EXPECT_EQ(desktop.TopLevelWindowAt(overlap), b);
    EXPECT_EQ(desktop.TopLevelWindowAt({150, 150}), a);
    EXPECT_EQ(desktop.TopLevelWindowAt({1000, 900}), kNoWindow) << "the bare desktop";

    ASSERT_TRUE(desktop.BringToFront(a));
    // The foreground is checked at once; stacking, hit-testing and pixels are only expected
    // eventually.
    EXPECT_EQ(desktop.ForegroundWindow(), a);
    // A window manager publishes the new stacking and the raised pixels
    // one after the other.
    EXPECT_TRUE(Eventually([&] { return Among(desktop.TopLevelWindows(), {a, b}) == std::vector<WindowId>{a, b}; }));
    EXPECT_TRUE(Eventually([&] { return desktop.TopLevelWindowAt(overlap) == a; }));
    Bitmap shot;
    EXPECT_TRUE(Eventually([&] {
        return desktop.CaptureScreen({overlap.x, overlap.y, overlap.x, overlap.y}, shot) && shot.At(0, 0) == 0xFF0000u;
    })) << "the raised window shows on screen";
    // And it has the keyboard: keys go to it, not to the one it covers now.
    desktop.PressKey(Key::Digit0);
    desktop.ReleaseKey(Key::Digit0);
    const auto digit0 = [](const ReceivedInput& input) { return input.key == Key::Digit0; };
    EXPECT_TRUE(Eventually([&] {
        const auto toA = scene->Received(a);
        return std::count_if(toA.begin(), toA.end(), digit0) == 2;
    }, std::chrono::seconds(5)));
    // b is read only after a has both events, so keys routed to b would already be recorded.
    const auto toB = scene->Received(b);
    EXPECT_EQ(std::count_if(toB.begin(), toB.end(), digit0), 0);

    // A minimised window comes back.
    scene->Minimise(b);
    // BringToFront on a minimised window must restore it as well as raise it.
    ASSERT_TRUE(desktop.BringToFront(b));
    EXPECT_TRUE(Eventually([&] {
        const auto info = desktop.Describe(b);
        return info && !info->minimised && desktop.ForegroundWindow() == b;
    }));
    EXPECT_TRUE(Eventually([&] { return desktop.TopLevelWindowAt(overlap) == b; }));

    const WindowId child = scene->AddChild(b, {0, 0, 9, 9}, 0, "TovelChild");
    EXPECT_FALSE(desktop.BringToFront(child)) << "only top-level windows";
}

TEST_P(DesktopContract, ResizeKeepsTopLeftAndStacking) {
    const WindowId a = scene->AddWindow({"TovelA", "a", {100, 100, 499, 399}, 0xFF0000});
    const WindowId b = scene->AddWindow({"TovelB", "b", {600, 100, 899, 399}, 0x0000FF});
    ASSERT_NE(a, kNoWindow);
    ASSERT_NE(b, kNoWindow);
    Desktop& desktop = scene->desktop();
    const auto before = desktop.Describe(a);
    ASSERT_TRUE(before);
    // The size given is the outer one: the outer width and height below must be 350 and 250, with
    // the top-left corner unchanged.
    ASSERT_TRUE(desktop.ResizeWindow(a, {350, 250}));
    const auto after = desktop.Describe(a);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->outer.left, before->outer.left);
    EXPECT_EQ(after->outer.top, before->outer.top);
    EXPECT_EQ(after->outer.Width(), 350);
    EXPECT_EQ(after->outer.Height(), 250);
    // b was added after a, so it stays above a.
    EXPECT_EQ(Among(desktop.TopLevelWindows(), {a, b}), (std::vector<WindowId>{b, a}));
    EXPECT_EQ(desktop.ForegroundWindow(), b) << "resizing does not activate";

    struct Case { Size size; const char* why; };
    // Zero and negative sizes are refused.
    for (const Case& c : {Case{{0, 250}, "no width"}, Case{{350, -1}, "negative height"}}) {
        EXPECT_FALSE(desktop.ResizeWindow(a, c.size)) << c.why;
    }
    const WindowId child = scene->AddChild(a, {0, 0, 9, 9}, 0, "TovelChild");
    EXPECT_FALSE(desktop.ResizeWindow(child, {50, 50})) << "only top-level windows";
    // Refused resizes change nothing: a keeps the rectangle of the successful one.
    EXPECT_EQ(desktop.Describe(a)->outer, after->outer);
}

TEST_P(DesktopContract, DescendantsComeDepthFirstParentBeforeChildren) {
    const WindowId window = scene->AddWindow({"TovelParent", "parent", {100, 100, 499, 399}, 0xFFFFFF});
    ASSERT_NE(window, kNoWindow);
    // This class name is read back below exactly as given.
    const WindowId first = scene->AddChild(window, {10, 10, 109, 109}, 0x111111, "Chrome_RenderWidgetHostHWND");
    const WindowId grandchild = scene->AddChild(first, {5, 5, 14, 14}, 0x333333, "TovelGrandchild");
    const WindowId second = scene->AddChild(window, {200, 10, 299, 109}, 0x222222, "Second");
    ASSERT_NE(first, kNoWindow);
    ASSERT_NE(grandchild, kNoWindow);
    ASSERT_NE(second, kNoWindow);

    const auto list = scene->desktop().Descendants(window);
    // The grandchild follows its parent directly in both orders; only the order of the two
    // siblings differs by desktop.
    const std::vector<WindowId> expected = scene->Traits().siblingsNewestFirst
                                               ? std::vector<WindowId>{second, first, grandchild}
                                               : std::vector<WindowId>{first, grandchild, second};
    EXPECT_EQ(Ids(list), expected);
    const auto page = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.id == first; });
    ASSERT_NE(page, list.end());
    EXPECT_EQ(page->className, "Chrome_RenderWidgetHostHWND");
    EXPECT_TRUE(page->visible);
    EXPECT_EQ(Ids(scene->desktop().Descendants(first)), std::vector<WindowId>{grandchild});
    EXPECT_TRUE(scene->desktop().Descendants(grandchild).empty());

    // A child has no frame: its rectangle is where it shows, and a capture
    // of it is its colour but for the grandchild over it.
    const auto parent = scene->desktop().Describe(window);
    ASSERT_TRUE(parent);
    // A child's area is in its parent's client coordinates: 10..109 is a 100 by 100 rectangle
    // offset by the client's top-left corner.
    const Rect expectedRect{parent->client.left + 10, parent->client.top + 10, parent->client.left + 109,
                            parent->client.top + 109};
    EXPECT_EQ(page->outer, expectedRect);
    EXPECT_EQ(page->client, expectedRect);
    Bitmap shot;
    ASSERT_TRUE(scene->desktop().CaptureScreen(page->outer, shot));
    // The grandchild, at 5..14 in the child's coordinates, covers 10 × 10 of the child's 100 ×
    // 100, leaving 9900 pixels.
    EXPECT_EQ(CountColour(shot, 0x111111), 100 * 100 - 10 * 10);
    EXPECT_EQ(CountColour(shot, 0x333333), 10 * 10);
    // Seven pixels into the child is two pixels into the grandchild, which starts at offset 5.
    EXPECT_EQ(scene->desktop().TopLevelWindowAt({expectedRect.left + 7, expectedRect.top + 7}), window)
        << "a point over a grandchild answers its top-level window";
}

TEST_P(DesktopContract, CursorMovesAndInjectedInputReachesTheWindow) {
    const Rect client{100, 100, 499, 399};
    const WindowId window = scene->AddWindow({"TovelInput", "input", client, 0xFFFFFF});
    ASSERT_NE(window, kNoWindow);
    Desktop& desktop = scene->desktop();
    const auto info = desktop.Describe(window);
    ASSERT_TRUE(info);
    desktop.MoveCursor({321, 234});
    // Cursor positions read back exactly, with no scaling.
    EXPECT_EQ(desktop.CursorPosition(), (Point{321, 234}));
    desktop.MoveCursor({5000, -20});
    // (5000, −20) clamps to the last column and the first row.
    EXPECT_EQ(desktop.CursorPosition(), (Point{scene->Traits().screen.width - 1, 0})) << "moves are clamped to the screen";

    // A Shift click at a known point of the client area, as the executor makes it.
    const Point target{info->client.left + 37, info->client.top + 51};
    desktop.MoveCursor(target);
    EXPECT_EQ(desktop.CursorPosition(), target);
    EXPECT_FALSE(desktop.IsButtonDown(MouseButton::Left));
    desktop.PressKey(Key::Shift);
    desktop.PressButton(MouseButton::Left);
    // Whether our own press reads as down differs by platform, so each branch checks its own rule.
    if (scene->Traits().injectedButtonsReadAsDown) {
        EXPECT_TRUE(Eventually([&] { return desktop.IsButtonDown(MouseButton::Left); }))
            << "this platform reports our own press as the hand's";
    } else {
        EXPECT_FALSE(desktop.IsButtonDown(MouseButton::Left)) << "our own press is not the user's hand";
    }
    EXPECT_FALSE(desktop.IsButtonDown(MouseButton::Right));
    // The executor waits before it lets Shift go; the window reads Shift
    // when it handles the release, which under Wine may be that much later.
    desktop.ReleaseButton(MouseButton::Left);
    desktop.Sleep(100);
    desktop.ReleaseKey(Key::Shift);
    EXPECT_TRUE(Eventually([&] { return !desktop.IsButtonDown(MouseButton::Left); }));

    // The zoom reset, to the active window.
    ASSERT_TRUE(desktop.BringToFront(window));
    // The first pass presses Control, then Digit0. The second releases Digit0, then Control, in
    // the reverse order.
    for (bool down : {true, false}) {
        for (Key key : down ? std::vector<Key>{Key::Control, Key::Digit0} : std::vector<Key>{Key::Digit0, Key::Control})
            down ? desktop.PressKey(key) : desktop.ReleaseKey(key);
    }

    // The window is active from the start, so it has the Shift key too.
    const auto button = [&](Kind kind) { return ReceivedInput{kind, MouseButton::Left, Key::Shift, {37, 51}, true}; };
    const auto key = [](Kind kind, Key k) { return ReceivedInput{kind, MouseButton::Left, k, {}, false}; };
    const std::vector<ReceivedInput> expected{
        key(Kind::KeyDown, Key::Shift),     button(Kind::ButtonDown),
        button(Kind::ButtonUp),             key(Kind::KeyUp, Key::Shift),
        key(Kind::KeyDown, Key::Control),   key(Kind::KeyDown, Key::Digit0),
        key(Kind::KeyUp, Key::Digit0),      key(Kind::KeyUp, Key::Control),
    };
    std::vector<ReceivedInput> received;
    // The wait is for at least as many events as expected; the exact comparison below then fails
    // on any extra ones.
    EXPECT_TRUE(Eventually([&] {
        received = scene->Received(window);
        return received.size() >= expected.size();
    }, std::chrono::seconds(5)));
    // Shift counts at the press. When a window reads it for the release is
    // its own business: under Wine that may be after Shift went up, however
    // long the executor holds it.
    for (ReceivedInput& input : received) {
        // The `at` and button are still compared for the release; only its `shift` is forced.
        if (input.kind == Kind::ButtonUp) input.shift = true;
    }
    EXPECT_EQ(received, expected);
}

TEST_P(DesktopContract, SwappedButtonsAreReportedAndPressesArePhysical) {
    const WindowId window = scene->AddWindow({"TovelSwap", "swap", {100, 100, 499, 399}, 0xFFFFFF});
    ASSERT_NE(window, kNoWindow);
    Desktop& desktop = scene->desktop();
    EXPECT_FALSE(desktop.ButtonsSwapped());
    // The swap is the scene's own, made as the user's settings make it, and ButtonsSwapped must
    // see it.
    scene->SwapButtons(true);
    EXPECT_TRUE(desktop.ButtonsSwapped());

    const auto info = desktop.Describe(window);
    ASSERT_TRUE(info);
    desktop.MoveCursor({info->client.left + 20, info->client.top + 30});
    // The physical left button of a left-handed user's mouse: the window is
    // told of the right (secondary) button, and the button state still
    // names the physical one.
    desktop.PressButton(MouseButton::Left);
    if (scene->Traits().injectedButtonsReadAsDown) {
        EXPECT_TRUE(Eventually([&] { return desktop.IsButtonDown(MouseButton::Left); }));
    }
    // The right button never reads as down, even though the window is told of a right press.
    EXPECT_FALSE(desktop.IsButtonDown(MouseButton::Right));
    desktop.ReleaseButton(MouseButton::Left);
    EXPECT_TRUE(Eventually([&] { return !desktop.IsButtonDown(MouseButton::Left); }));
    scene->SwapButtons(false);
    EXPECT_FALSE(desktop.ButtonsSwapped());

    // `told` is the logical button the window should receive for the physical left press.
    const MouseButton told = scene->Traits().injectedPressesFollowTheSwap ? MouseButton::Right : MouseButton::Left;
    std::vector<ReceivedInput> received;
    EXPECT_TRUE(Eventually([&] {
        received = scene->Received(window);
        return received.size() >= 2;
    }, std::chrono::seconds(5)));
    // No key was held, so `shift` is false. Key::Shift is only the default key field of button
    // events.
    EXPECT_EQ(received, (std::vector<ReceivedInput>{{Kind::ButtonDown, told, Key::Shift, {20, 30}, false},
                                                    {Kind::ButtonUp, told, Key::Shift, {20, 30}, false}}));
}

TEST_P(DesktopContract, VanishedWindowGivesEmptyResults) {
    const WindowId window = scene->AddWindow({"TovelGone", "gone", {100, 100, 499, 399}, 0xFFFFFF});
    ASSERT_NE(window, kNoWindow);
    const WindowId child = scene->AddChild(window, {0, 0, 9, 9}, 0, "TovelChild");
    Desktop& desktop = scene->desktop();
    ASSERT_TRUE(desktop.Describe(window));
    ASSERT_TRUE(desktop.Describe(child));
    // Destroy removes the children too, so the child must vanish along with its parent.
    scene->Destroy(window);
    EXPECT_FALSE(desktop.Describe(window));
    EXPECT_FALSE(desktop.Describe(child));
    EXPECT_TRUE(desktop.Descendants(window).empty());
    EXPECT_FALSE(desktop.BringToFront(window));
    EXPECT_FALSE(desktop.ResizeWindow(window, {300, 300}));
    for (const auto& w : desktop.TopLevelWindows()) EXPECT_NE(w.id, window);
    // A window manager takes its frame away a moment later.
    EXPECT_TRUE(Eventually([&] { return desktop.TopLevelWindowAt({200, 200}) == kNoWindow; }));

    EXPECT_FALSE(desktop.Describe(kNoWindow));
    EXPECT_FALSE(desktop.Describe(0xDEAD0001)) << "an id that never named a window";
    // Asking for the descendants of kNoWindow must not list the top-level windows.
    EXPECT_TRUE(desktop.Descendants(kNoWindow).empty()) << "no window is no parent of the top-level windows";
    EXPECT_FALSE(desktop.BringToFront(kNoWindow));
    EXPECT_FALSE(desktop.ResizeWindow(kNoWindow, {300, 300}));
    // The desktop still answers afterwards.
    EXPECT_EQ(desktop.ScreenSize(), scene->Traits().screen);
}

TEST_P(DesktopContract, ClockIsMonotonicAndSleepWaitsAtLeastItsTime) {
    Desktop& desktop = scene->desktop();
    const std::uint32_t start = desktop.TickCount();
    desktop.Sleep(30);
    // Unsigned subtraction keeps `elapsed` correct even if the counter wraps between the two
    // reads.
    const std::uint32_t elapsed = desktop.TickCount() - start;
    EXPECT_GE(elapsed, 30u);
    // A clock running backwards would wrap `elapsed` to a huge unsigned value, and this upper
    // bound catches that.
    EXPECT_LT(elapsed, 10000u);
}

}  // namespace
}  // namespace tovel::platform::testing
