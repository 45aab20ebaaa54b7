// The X11 desktop against a real X server: each test starts its own Xvfb and
// openbox and creates plain windows of its own with known colours.
#include "platform/x11_desktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <unistd.h>

#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>

#include "x11_session.h"

namespace tovel::platform {
namespace {

using testing::Eventually;
using testing::TestWindow;
using testing::X11Session;

std::vector<WindowId> Ids(const std::vector<WindowInfo>& list) {
    std::vector<WindowId> ids;
    for (const auto& w : list) ids.push_back(w.id);
    return ids;
}

struct DisplayCloser {
    void operator()(Display* display) const {
        if (display != nullptr) XCloseDisplay(display);
    }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

// Shrinks the screen as a display settings tool does: the output's CRTC off,
// then the new screen size. Xvfb cannot grow past its starting size.
bool ShrinkScreen(const std::string& name, int width, int height) {
    const DisplayPtr display(XOpenDisplay(name.c_str()));
    if (!display) return false;
    const Window root = DefaultRootWindow(display.get());
    XRRScreenResources* resources = XRRGetScreenResources(display.get(), root);
    if (resources == nullptr) return false;
    for (int i = 0; i < resources->ncrtc; ++i)
        XRRSetCrtcConfig(display.get(), resources, resources->crtcs[i], CurrentTime, 0, 0, None, RR_Rotate_0, nullptr, 0);
    XRRFreeScreenResources(resources);
    XRRSetScreenSize(display.get(), root, width, height, width / 4, height / 4);
    XSync(display.get(), False);
    return true;
}

class X11DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Started()) << session.Error();
        desktop = X11Desktop::Open(session.DisplayName().c_str());
        ASSERT_TRUE(desktop);
    }

    std::unique_ptr<TestWindow> MakeWindow(Rect client, std::uint32_t colour, const std::string& title) {
        TestWindow::Options options;
        options.client = client;
        options.colour = colour;
        options.title = title;
        auto window = std::make_unique<TestWindow>(session.DisplayName(), options);
        EXPECT_TRUE(window->Managed()) << title;
        return window;
    }

    X11Session session;
    std::unique_ptr<X11Desktop> desktop;
};

TEST_F(X11DesktopTest, ListsManagedWindowsTopFirstWithClassAndTitle) {
    auto lower = MakeWindow({100, 100, 399, 299}, 0xFF0000, "Lower – Tëst");
    TestWindow::Options latin1;
    latin1.client = {200, 200, 499, 399};
    latin1.className = "Upper";
    latin1.latin1Title = "Upper \xE9";  // Latin-1 e-acute in WM_NAME only
    TestWindow upper(session.DisplayName(), latin1);
    ASSERT_TRUE(upper.Managed());

    const auto list = desktop->TopLevelWindows();
    EXPECT_EQ(Ids(list), (std::vector<WindowId>{upper.id(), lower->id()}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].className, "Upper");
    EXPECT_EQ(list[0].title, "Upper \xC3\xA9");
    EXPECT_EQ(list[1].className, "TovelTest");
    EXPECT_EQ(list[1].instanceName, "tovel-test");
    EXPECT_EQ(list[1].title, "Lower – Tëst");
    EXPECT_TRUE(list[1].visible);
    EXPECT_FALSE(list[1].minimised);
}

TEST_F(X11DesktopTest, OuterRectangleIncludesTheFrameAndCaptureIsExact) {
    auto window = MakeWindow({100, 120, 399, 319}, 0x123456, "frame");
    const auto info = desktop->Describe(window->id());
    ASSERT_TRUE(info);
    // openbox draws a title bar: the outer rectangle is larger than the
    // 300 x 200 client area and contains it.
    EXPECT_GT(info->outer.Width(), 300);
    EXPECT_GT(info->outer.Height(), 200);
    EXPECT_EQ(info->client.Width(), 300);
    EXPECT_EQ(info->client.Height(), 200);
    EXPECT_TRUE(info->outer.Contains({info->client.left, info->client.top}));
    EXPECT_TRUE(info->outer.Contains({info->client.right, info->client.bottom}));
    Bitmap shot;
    ASSERT_TRUE(desktop->CaptureScreen(info->outer, shot));
    ASSERT_EQ(shot.width, info->outer.Width());
    ASSERT_EQ(shot.height, info->outer.Height());
    // Every client pixel has the exact colour; the frame rows and columns do not.
    int clientPixels = 0;
    for (std::int32_t y = 0; y < shot.height; ++y) {
        for (std::int32_t x = 0; x < shot.width; ++x) clientPixels += shot.At(x, y) == 0x123456u;
    }
    EXPECT_EQ(clientPixels, 300 * 200);
    EXPECT_EQ(shot.At(info->client.left - info->outer.left, info->client.top - info->outer.top), 0x123456u);
    EXPECT_NE(shot.At(0, 0), 0x123456u);
    EXPECT_NE(shot.At(shot.width - 1, shot.height - 1), 0x123456u);
    EXPECT_TRUE(desktop->UsesSharedMemoryCapture());
}

TEST_F(X11DesktopTest, CaptureBeyondTheScreenIsBlack) {
    auto window = MakeWindow({0, 0, 1279, 1023}, 0xFFFFFF, "full");
    const Size screen = desktop->ScreenSize();
    EXPECT_EQ(screen, (Size{1280, 1024}));
    Bitmap shot;
    ASSERT_TRUE(desktop->CaptureScreen({screen.width - 2, screen.height - 2, screen.width + 1, screen.height + 1}, shot));
    ASSERT_EQ(shot.width, 4);
    EXPECT_EQ(shot.At(3, 3), 0u);
    EXPECT_EQ(shot.At(2, 0), 0u);
    EXPECT_FALSE(desktop->CaptureScreen({10, 10, 9, 20}, shot));
    EXPECT_TRUE(shot.Empty());
}

TEST_F(X11DesktopTest, MinimisedWindowStaysListedButIsNotUnderAnyPoint) {
    auto window = MakeWindow({100, 100, 399, 299}, 0x00FF00, "mini");
    EXPECT_EQ(desktop->TopLevelWindowAt({200, 200}), window->id());
    window->Iconify();
    std::optional<WindowInfo> info;
    EXPECT_TRUE(Eventually([&] {
        info = desktop->Describe(window->id());
        return info && info->minimised;
    }));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->minimised);
    EXPECT_TRUE(info->visible);
    EXPECT_TRUE(Eventually([&] { return desktop->TopLevelWindowAt({200, 200}) == kNoWindow; }));
}

TEST_F(X11DesktopTest, BringToFrontChangesStackingForegroundAndWindowAtPoint) {
    auto a = MakeWindow({100, 100, 499, 399}, 0xFF0000, "a");
    auto b = MakeWindow({300, 250, 699, 549}, 0x0000FF, "b");
    const Point overlap{350, 300};
    EXPECT_EQ(desktop->TopLevelWindowAt(overlap), b->id());
    EXPECT_EQ(desktop->TopLevelWindowAt({150, 150}), a->id());
    EXPECT_EQ(desktop->TopLevelWindowAt({1000, 900}), kNoWindow);

    ASSERT_TRUE(desktop->BringToFront(a->id()));
    EXPECT_EQ(desktop->ForegroundWindow(), a->id());
    // The manager publishes the active window, the new stacking and the
    // raised window's pixels one after another.
    EXPECT_TRUE(Eventually([&] { return Ids(desktop->TopLevelWindows()) == std::vector<WindowId>{a->id(), b->id()}; }));
    EXPECT_EQ(desktop->TopLevelWindowAt(overlap), a->id());
    Bitmap shot;
    EXPECT_TRUE(Eventually([&] {
        return desktop->CaptureScreen({overlap.x, overlap.y, overlap.x, overlap.y}, shot) && shot.At(0, 0) == 0xFF0000u;
    })) << "the raised window shows on screen";
}

// A popup of another program (a menu, a tooltip, a notification bubble) is
// mapped past the window manager, so no list names it; yet it shows over the
// window beneath and takes a click at its place.
TEST_F(X11DesktopTest, UnmanagedPopupIsWhatAPointOverItShows) {
    auto window = MakeWindow({100, 100, 499, 399}, 0x00FF00, "under");
    const DisplayPtr display(XOpenDisplay(session.DisplayName().c_str()));
    ASSERT_TRUE(display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFF00FF;
    const Window popup = XCreateWindow(display.get(), DefaultRootWindow(display.get()), 200, 150, 100, 80, 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                       &attributes);
    XMapRaised(display.get(), popup);
    XSync(display.get(), False);
    EXPECT_EQ(desktop->TopLevelWindowAt({250, 200}), popup);
    EXPECT_EQ(desktop->TopLevelWindowAt({150, 350}), window->id()) << "beside the popup";
    EXPECT_EQ(Ids(desktop->TopLevelWindows()), std::vector<WindowId>{window->id()}) << "listed nowhere";
    XUnmapWindow(display.get(), popup);
    XSync(display.get(), False);
    EXPECT_EQ(desktop->TopLevelWindowAt({250, 200}), window->id());
}

TEST_F(X11DesktopTest, ResizeKeepsTopLeftAndStacking) {
    auto a = MakeWindow({100, 100, 499, 399}, 0xFF0000, "a");
    auto b = MakeWindow({600, 100, 899, 399}, 0x0000FF, "b");
    const auto before = desktop->Describe(a->id());
    ASSERT_TRUE(before);
    ASSERT_TRUE(desktop->ResizeWindow(a->id(), {350, 250}));
    const auto after = desktop->Describe(a->id());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->outer.left, before->outer.left);
    EXPECT_EQ(after->outer.top, before->outer.top);
    EXPECT_EQ(after->outer.Width(), 350);
    EXPECT_EQ(after->outer.Height(), 250);
    EXPECT_EQ(Ids(desktop->TopLevelWindows()), (std::vector<WindowId>{b->id(), a->id()}));
    EXPECT_FALSE(desktop->ResizeWindow(a->id(), {0, 250}));
}

TEST_F(X11DesktopTest, DescendantsAreDepthFirstTopSiblingFirst) {
    auto window = MakeWindow({100, 100, 499, 399}, 0xFFFFFF, "parent");
    const Window first = window->AddChild({10, 10, 109, 109}, 0x111111, "Chrome_RenderWidgetHostHWND");
    const Window second = window->AddChild({200, 10, 299, 109}, 0x222222, "Second");
    const auto list = desktop->Descendants(window->id());
    EXPECT_EQ(Ids(list), (std::vector<WindowId>{second, first}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].className, "Chrome_RenderWidgetHostHWND");
    const auto parent = desktop->Describe(window->id());
    ASSERT_TRUE(parent);
    // A child has no frame: its rectangle is where it is on screen.
    const auto firstInfo = desktop->Describe(first);
    ASSERT_TRUE(firstInfo);
    EXPECT_EQ(firstInfo->outer.Width(), 100);
    Bitmap shot;
    ASSERT_TRUE(desktop->CaptureScreen(firstInfo->outer, shot));
    EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), 0x111111u), 100 * 100);
}

TEST_F(X11DesktopTest, CursorMovesAndInjectedButtonsShowInTheButtonState) {
    ASSERT_TRUE(desktop->CanSynthesizeInput());
    auto window = MakeWindow({100, 100, 499, 399}, 0xFFFFFF, "input");
    desktop->MoveCursor({321, 234});
    EXPECT_EQ(desktop->CursorPosition(), (Point{321, 234}));
    desktop->MoveCursor({5000, -20});
    EXPECT_EQ(desktop->CursorPosition(), (Point{1279, 0})) << "moves are clamped to the screen";

    // X cannot tell an injected press from the user's hand: our own press
    // reads as down. This is the documented limit of IsButtonDown on X11.
    desktop->MoveCursor({200, 200});
    EXPECT_FALSE(desktop->IsButtonDown(MouseButton::Left));
    // The window manager may hold pointer events in a grab for a moment
    // before they reach the server's pointer state.
    desktop->PressButton(MouseButton::Left);
    EXPECT_TRUE(Eventually([&] { return desktop->IsButtonDown(MouseButton::Left); }));
    EXPECT_FALSE(desktop->IsButtonDown(MouseButton::Right));
    desktop->ReleaseButton(MouseButton::Left);
    EXPECT_TRUE(Eventually([&] { return !desktop->IsButtonDown(MouseButton::Left); }));

    desktop->PressKey(Key::Control);
    char keys[32];
    XQueryKeymap(desktop->display(), keys);
    const KeyCode control = XKeysymToKeycode(desktop->display(), XK_Control_L);
    EXPECT_TRUE(keys[control / 8] & (1 << (control % 8)));
    desktop->ReleaseKey(Key::Control);
    XQueryKeymap(desktop->display(), keys);
    EXPECT_FALSE(keys[control / 8] & (1 << (control % 8)));
}

TEST_F(X11DesktopTest, SwappedButtonsAreReportedAndMapPhysicalToLogical) {
    EXPECT_FALSE(desktop->ButtonsSwapped());
    unsigned char map[256];
    const int count = XGetPointerMapping(desktop->display(), map, sizeof map);
    ASSERT_GE(count, 3);
    std::swap(map[0], map[2]);
    ASSERT_EQ(XSetPointerMapping(desktop->display(), map, count), MappingSuccess);
    EXPECT_TRUE(desktop->ButtonsSwapped());
    // An XTEST press of button 1 is the physical left button; the server
    // delivers it as logical button 3, and it still reads as the left one.
    desktop->PressButton(MouseButton::Left);
    EXPECT_TRUE(Eventually([&] { return desktop->IsButtonDown(MouseButton::Left); }));
    EXPECT_FALSE(desktop->IsButtonDown(MouseButton::Right));
    desktop->ReleaseButton(MouseButton::Left);
    EXPECT_TRUE(Eventually([&] { return !desktop->IsButtonDown(MouseButton::Left); }));
}

TEST_F(X11DesktopTest, VanishedWindowGivesEmptyResultsNotCrashes) {
    auto window = MakeWindow({100, 100, 499, 399}, 0xFFFFFF, "gone");
    const WindowId id = window->id();
    const Window child = window->AddChild({0, 0, 9, 9}, 0, "Child");
    ASSERT_TRUE(desktop->Describe(id));
    window->Destroy();
    EXPECT_FALSE(desktop->Describe(id));
    EXPECT_FALSE(desktop->Describe(child));
    EXPECT_TRUE(desktop->Descendants(id).empty());
    EXPECT_FALSE(desktop->BringToFront(id));
    EXPECT_FALSE(desktop->ResizeWindow(id, {300, 300}));
    EXPECT_FALSE(desktop->Describe(0xDEAD0001));
    // The connection still works after the errors.
    for (const auto& w : desktop->TopLevelWindows()) EXPECT_NE(w.id, id);
    EXPECT_EQ(desktop->ScreenSize().width, 1280);
}

// The manager keeps a maximised window at its size: the request is refused
// at once, and the window stays as it is.
TEST_F(X11DesktopTest, MaximisedWindowRefusesResize) {
    auto window = MakeWindow({100, 100, 499, 399}, 0xFF0000, "maximised");
    Display* display = window->display();
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window->id();
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;  // add
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 2;  // a pager acting for the user
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    // The manager may size the window before it moves it to the corner, so
    // wait for both, or the comparison below races the move.
    std::optional<WindowInfo> info;
    ASSERT_TRUE(Eventually([&] {
        info = desktop->Describe(window->id());
        return info && info->outer.Width() == 1280 && info->outer.left == 0 && info->outer.top == 0;
    }));
    EXPECT_FALSE(desktop->ResizeWindow(window->id(), {350, 250}));
    const auto after = desktop->Describe(window->id());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->outer, info->outer);
}

TEST_F(X11DesktopTest, HugeCaptureIsRefusedBeforeAnythingIsAllocated) {
    Bitmap shot;
    EXPECT_FALSE(desktop->CaptureScreen({0, 0, 31999, 31999}, shot)) << "4 GB of pixels for a 1280 x 1024 screen";
    EXPECT_TRUE(shot.Empty());
    EXPECT_FALSE(desktop->CaptureScreen({-16000, -16000, 15999, 15999}, shot));
    EXPECT_TRUE(desktop->CaptureScreen({0, 0, 99, 99}, shot));
}

TEST_F(X11DesktopTest, FollowsScreenSizeChangesAndKeepsSharedMemory) {
    Bitmap shot;
    ASSERT_TRUE(desktop->CaptureScreen({0, 0, 99, 99}, shot));
    const bool shared = desktop->UsesSharedMemoryCapture();
    ASSERT_TRUE(ShrinkScreen(session.DisplayName(), 640, 480));
    EXPECT_TRUE(Eventually([&] { return desktop->ScreenSize() == Size{640, 480}; }));
    ASSERT_TRUE(desktop->CaptureScreen({600, 440, 699, 539}, shot)) << "an area across the new edge";
    EXPECT_EQ(shot.At(99, 99), 0u) << "beyond the new edge is black";
    ASSERT_TRUE(desktop->CaptureScreen({0, 0, 99, 99}, shot));
    EXPECT_EQ(desktop->UsesSharedMemoryCapture(), shared) << "the change does not switch shared memory off";
}

// The server going away mid-session (it ended, or the connection broke):
// the process says so in words and ends with the fault exit code, instead
// of Xlib's own terse message.
TEST_F(X11DesktopTest, LostConnectionIsNamedAndEndsTheProcess) {
    EXPECT_EXIT(
        {
            // Only the forked child's descriptor closes; the parent's
            // connection is untouched.
            ::close(ConnectionNumber(desktop->display()));
            desktop->ScreenSize();
        },
        ::testing::ExitedWithCode(1), "the connection to the X display .* was lost");
}

// An 8-bit screen whose pixel values index a colormap: a capture reads the
// colours through it instead of coming back black.
TEST(X11PseudoColourDesktop, CaptureReadsColoursThroughTheColormap) {
    X11Session session("800x600x8");
    ASSERT_TRUE(session.Started()) << session.Error();
    auto desktop = X11Desktop::Open(session.DisplayName().c_str());
    ASSERT_TRUE(desktop);
    const DisplayPtr display(XOpenDisplay(session.DisplayName().c_str()));
    ASSERT_TRUE(display);
    const int screen = DefaultScreen(display.get());
    ASSERT_EQ(DefaultVisual(display.get(), screen)->c_class, PseudoColor);

    XColor colour{};
    colour.red = 0xC000;
    colour.green = 0x4000;
    colour.blue = 0x2000;
    colour.flags = DoRed | DoGreen | DoBlue;
    ASSERT_NE(XAllocColor(display.get(), DefaultColormap(display.get(), screen), &colour), 0);
    // Placed by us, not the window manager: no frame, exactly here.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = colour.pixel;
    const Window window = XCreateWindow(display.get(), DefaultRootWindow(display.get()), 50, 50, 100, 100, 0,
                                        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                        &attributes);
    XMapWindow(display.get(), window);
    XSync(display.get(), False);

    // The server answers with the colour the cell really holds.
    const std::uint32_t expected = (std::uint32_t{colour.red} >> 8) << 16 | (std::uint32_t{colour.green} >> 8) << 8 |
                                   (std::uint32_t{colour.blue} >> 8);
    ASSERT_NE(expected, 0u);
    Bitmap shot;
    EXPECT_TRUE(Eventually([&] { return desktop->CaptureScreen({60, 60, 69, 69}, shot) && shot.At(5, 5) == expected; }))
        << std::hex << "read " << (shot.Empty() ? 0u : shot.At(5, 5)) << ", expected " << expected;
}

}  // namespace
}  // namespace tovel::platform
