#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <X11/Xlib.h>

#include "geometry/geometry.h"

namespace tovel::platform::testing {

// Polls `condition` until it holds or `deadline` has passed; true when it
// held. The window manager and the X server act when they get the CPU: on a
// loaded machine that can take far longer than usual, so the deadline is
// generous and only bounds a failure.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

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
    // Adds a mapped child window (client coordinates) filled with `colour`.
    Window AddChild(Rect area, std::uint32_t colour, const std::string& className);
    void Iconify();
    // Destroys the window now (the object stays, id() then names nothing).
    void Destroy();

private:
    Display* display_ = nullptr;
    Window window_ = None;
    bool managed_ = false;
};

}  // namespace tovel::platform::testing
