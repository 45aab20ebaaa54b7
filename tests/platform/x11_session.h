#pragma once

#include <cstdint>
#include <string>

#include <X11/Xlib.h>

#include "eventually.h"
#include "geometry/geometry.h"

namespace tovel::platform::testing {

// A private X session (Xvfb + openbox) started through scripts/desktop/start
// and stopped through scripts/desktop/stop, by the process ids it recorded.
class X11Session {
public:
    // `screen` is Xvfb's WxHxD; empty: the scripts' default.
    explicit X11Session(const std::string& screen = {});
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool Started() const { return !display_.empty(); }
    const std::string& DisplayName() const { return display_; }
    const std::string& Error() const { return error_; }

private:
    std::string display_;
    std::string state_;
    std::string error_;
};

// A plain top-level window of a test application, on its own connection,
// filled with one colour by the server, with a WM_CLASS and a title. When the
// constructor returns it is mapped, framed and listed by the window manager
// and shows its colour (Managed() says whether all that happened in time).
class TestWindow {
public:
    struct Options {
        std::string instance = "tovel-test";
        std::string className = "TovelTest";
        std::string title;          // set as UTF-8 _NET_WM_NAME
        std::string latin1Title;    // set as WM_NAME only (when title is empty)
        Rect client;                // where the client area should be
        std::uint32_t colour = 0;   // 0x00RRGGBB
    };

    TestWindow(const std::string& display, const Options& options);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    bool Managed() const { return managed_; }
    Window id() const { return window_; }
    Display* display() const { return display_; }
    // Adds a mapped child window filled with `colour`, at `area` in the
    // coordinates of `parent` (None: this window).
    Window AddChild(Rect area, std::uint32_t colour, const std::string& className, Window parent = None);
    // The next button or key event the window received (presses and
    // releases are selected from the start); false when none is queued.
    bool NextEvent(XEvent& event);
    void Iconify();
    // Destroys the window now (the object stays, id() then names nothing).
    void Destroy();

private:
    Display* display_ = nullptr;
    Window window_ = None;
    bool managed_ = false;
};

}  // namespace tovel::platform::testing
