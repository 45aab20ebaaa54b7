#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop.h"

// Xlib's Display, declared here so that users of this header do not get
// Xlib's macros (None, Bool, Status ...) with it.
struct _XDisplay;

namespace tovel::platform {

class X11Connection;
class X11ScreenCapture;

// The desktop of an X11 session with an EWMH window manager: windows from
// _NET_CLIENT_LIST_STACKING, frames from _NET_FRAME_EXTENTS, activation via
// _NET_ACTIVE_WINDOW, capture through MIT-SHM (XGetImage when unavailable)
// and input through XTEST. A WindowId is the X window id of the client
// window (the application's own window, not the frame the manager adds).
//
// X cannot tell a physical button press from one injected through XTEST:
// IsButtonDown reports both. Callers that press a button themselves must
// not read that as the user's hand while their own press lasts.
class X11Desktop final : public Desktop {
public:
    // Where captures come from. Detect: from the root window, what the
    // screen shows, unless the server cannot read it (rootless Xwayland);
    // then, as with Windows, from the window that shows most of each
    // rectangle (see window_capture_plan.h). Windows: always so (for tests
    // on servers that can read the root).
    enum class CaptureFrom { Detect, Windows };

    // Connects to `displayName` (nullptr: $DISPLAY). Null when it cannot.
    static std::unique_ptr<X11Desktop> Open(const char* displayName = nullptr, CaptureFrom from = CaptureFrom::Detect);

    // Whether captures go through shared memory (for diagnostics and tests).
    bool UsesSharedMemoryCapture() const;
    // Whether captures are read from windows instead of the root window.
    bool CapturesFromWindows() const { return captureFromWindows_; }
    // Whether the server offers XTEST; without it input calls do nothing.
    bool CanSynthesizeInput() const { return hasXTest_; }
    _XDisplay* display() const;

    ~X11Desktop() override;
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    std::vector<WindowInfo> TopLevelWindows() override;
    std::vector<WindowInfo> Descendants(WindowId parent) override;
    std::optional<WindowInfo> Describe(WindowId window) override;
    WindowId TopLevelWindowAt(Point screen) override;
    WindowId ForegroundWindow() override;
    bool BringToFront(WindowId window) override;
    bool ResizeWindow(WindowId window, Size outer) override;
    bool CaptureScreen(Rect screenRect, Bitmap& out) override;
    bool CaptureScreenRows(Rect screenRect, PixelRowSink& sink) override;
    Point CursorPosition() override;
    void MoveCursor(Point screen) override;
    void PressButton(MouseButton button) override;
    void ReleaseButton(MouseButton button) override;
    void PressKey(Key key) override;
    void ReleaseKey(Key key) override;
    bool IsButtonDown(MouseButton button) override;
    bool ButtonsSwapped() override;
    Size ScreenSize() override;
    // A Chromium-family browser of this user running as a native Wayland
    // client, in a Wayland session, that no listed window names through
    // _NET_WM_PID. The process table is read at most every few seconds.
    bool BrowserOutOfReach() override;
    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;

private:
    struct FrameExtents {
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    X11Desktop(std::unique_ptr<X11Connection> connection, CaptureFrom from);

    std::vector<WindowId> StackingTopFirst();
    bool IsTopLevel(WindowId window);
    bool IsMinimised(WindowId window);
    bool HasFixedSize(WindowId window);
    FrameExtents Extents(WindowId window);
    // The root's child that holds `window`: the manager's frame around a
    // client, or the window itself; None when it is gone.
    WindowId RootChildOf(WindowId window);
    void CollectDescendants(WindowId parent, std::vector<WindowInfo>& out);
    bool CaptureFromWindow(const Rect& screenRect, Bitmap& out);
    // The process ids the listed windows name in _NET_WM_PID, sorted.
    std::vector<pid_t> WindowProcesses();
    void SendButton(MouseButton button, bool down);
    void SendKey(Key key, bool down);
    // Polls `done` until it holds or `timeoutMs` pass; the window manager
    // acts on requests asynchronously.
    template <typename Condition>
    bool WaitFor(Condition done, std::uint32_t timeoutMs);

    std::unique_ptr<X11Connection> connection_;
    std::unique_ptr<X11ScreenCapture> capture_;
    // What a capture handed over row by row goes through when it cannot come
    // straight from the shared segment; kept, as the scans repeat it.
    Bitmap rowsBitmap_;
    bool hasXTest_;
    bool captureFromWindows_;
    bool waylandSession_;
    // The last answer of BrowserOutOfReach and when it was found.
    struct ReachAnswer {
        bool outOfReach = false;
        std::uint32_t tick = 0;
        bool known = false;
    };
    ReachAnswer reach_;
};

}  // namespace tovel::platform
