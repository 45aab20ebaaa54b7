// What only the X11 desktop has, against a real X server: each test starts
// its own Xvfb and openbox and creates plain windows of its own with known
// colours. The Desktop contract itself runs here too, through x11_scene.cpp.
#include "platform/x11_desktop.h"

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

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

// The rest of what a window tells, and the windows to list, are the
// contract's (desktop_contract_test.cpp); these are X11's own sources.
TEST_F(X11DesktopTest, ClassHintsAndALatin1TitleAreRead) {
    TestWindow::Options latin1;
    latin1.client = {200, 200, 499, 399};
    latin1.className = "Upper";
    latin1.latin1Title = "Upper \xE9";  // Latin-1 e-acute in WM_NAME only
    TestWindow upper(session.DisplayName(), latin1);
    ASSERT_TRUE(upper.Managed());

    const auto list = desktop->TopLevelWindows();
    ASSERT_EQ(Ids(list), std::vector<WindowId>{upper.id()});
    EXPECT_EQ(list[0].className, "Upper");
    EXPECT_EQ(list[0].instanceName, "tovel-test");
    EXPECT_EQ(list[0].title, "Upper \xC3\xA9");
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

// Reading from windows, as on a server that keeps no picture of the screen
// (rootless Xwayland), checked here where the root can be read too: the
// window that shows most of the rectangle is read through its frame, and
// matches what the screen shows there; nothing of any other window comes
// in, and the rest is black. The root reading is the reference.
TEST_F(X11DesktopTest, ReadingFromWindowsGivesTheLargestWindowsOwnPixelsAndBlackElsewhere) {
    auto large = MakeWindow({100, 100, 299, 249}, 0xFF0000, "large");
    auto small = MakeWindow({400, 100, 449, 149}, 0x00FF00, "small");
    const auto fromWindows = X11Desktop::Open(session.DisplayName().c_str(), X11Desktop::CaptureFrom::Windows);
    ASSERT_TRUE(fromWindows);
    EXPECT_TRUE(fromWindows->CapturesFromWindows());
    EXPECT_FALSE(desktop->CapturesFromWindows()) << "Xvfb keeps the screen";
    const auto info = desktop->Describe(large->id());
    ASSERT_TRUE(info);

    const Rect request{60, 40, 479, 319};
    Bitmap screen, windows;
    ASSERT_TRUE(Eventually([&] { return desktop->CaptureScreen(request, screen) && screen.At(140, 160) == 0xFF0000u; }));
    ASSERT_TRUE(fromWindows->CaptureScreen(request, windows));
    ASSERT_EQ(windows.width, request.Width());
    ASSERT_EQ(windows.height, request.Height());
    EXPECT_EQ(screen.At(360, 80), 0x00FF00u) << "the screen shows the small window";
    int inside = 0, mismatches = 0, notBlack = 0;
    for (int y = 0; y < windows.height; ++y) {
        for (int x = 0; x < windows.width; ++x) {
            const Point onScreen{request.left + x, request.top + y};
            if (info->outer.Contains(onScreen)) {
                ++inside;
                mismatches += windows.At(x, y) != screen.At(x, y);
            } else {
                notBlack += windows.At(x, y) != 0u;
            }
        }
    }
    EXPECT_EQ(inside, info->outer.Width() * info->outer.Height()) << "the whole frame is inside the request";
    EXPECT_EQ(mismatches, 0) << "the frame and its client read as the screen shows them";
    EXPECT_EQ(notBlack, 0) << "no other window, and no desktop, outside the chosen one";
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

TEST_F(X11DesktopTest, FollowsScreenSizeChangesAndKeepsSharedMemory) {
    Bitmap shot;
    ASSERT_TRUE(desktop->CaptureScreen({0, 0, 99, 99}, shot));
    const bool shared = desktop->UsesSharedMemoryCapture();
    EXPECT_TRUE(shared) << "a local server attaches the segment";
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
