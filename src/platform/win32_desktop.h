#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop.h"

namespace tovel::platform {

class Win32ScreenCapture;

// The desktop of the interactive Windows session, through the Unicode (W)
// functions of USER32 and GDI32: windows from EnumWindows and
// EnumChildWindows, capture with BitBlt from the screen, input through
// SendInput. A WindowId is the window handle (HWND) as a number.
//
// Listed top-level windows are the user's application windows: visible
// (a minimised window is visible too) and not tool windows (floating
// palettes, tooltips, menus), the windows the task bar offers.
//
// The process must be DPI aware (the programs declare it in their
// manifest): otherwise Windows scales the coordinates of windows, captures
// and input by the display's scale factor, and none of them match.
//
// GetAsyncKeyState cannot tell the user's hand from input injected with
// SendInput: IsButtonDown reports both, as on X11.
class Win32Desktop final : public Desktop {
public:
    // Null when the process has no interactive desktop to work with (a
    // service, a locked workstation, Wine without a display).
    static std::unique_ptr<Win32Desktop> Open();

    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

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
    // Every browser's windows are in the one window list Windows keeps.
    bool BrowserOutOfReach() override { return false; }
    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;

private:
    Win32Desktop();

    // The bounding rectangle of all monitors, inclusive.
    Rect VirtualScreen();
    // Polls `done` until it holds or `timeoutMs` pass: windows of other
    // threads, and under Wine the X server, act on requests a little later.
    template <typename Condition>
    bool WaitFor(Condition done, std::uint32_t timeoutMs);

    std::unique_ptr<Win32ScreenCapture> capture_;
    // What a capture handed over row by row goes through when part of it
    // lies beyond the screen; kept, as the scans repeat it.
    Bitmap rowsBitmap_;
};

}  // namespace tovel::platform
