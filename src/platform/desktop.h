#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "geometry/geometry.h"
#include "platform/bitmap.h"
#include "platform/pixel_row_sink.h"

namespace tovel::platform {

// The largest capture a desktop makes, in pixels (8192 x 8192). No game page
// comes near it; a window claiming more is refused before its pixels would
// take gigabytes.
inline constexpr std::int64_t kMaxCapturePixels = std::int64_t{1} << 26;

// Whether `rect` is a capture a desktop makes: not empty, not too large.
constexpr bool IsCapturableArea(const Rect& rect) {
    const std::int64_t width = std::int64_t{rect.right} - rect.left + 1;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top + 1;
    // Each side is bounded first: the product of two 33-bit sides overflows.
    return width > 0 && height > 0 && width <= kMaxCapturePixels && height <= kMaxCapturePixels &&
           width * height <= kMaxCapturePixels;
}

// Opaque handle of a window on the desktop; kNoWindow stands for none.
using WindowId = std::uint64_t;
inline constexpr WindowId kNoWindow = 0;

struct WindowInfo {
    WindowId id = kNoWindow;
    std::string className;  // e.g. the X11 WM_CLASS class part
    std::string title;
    // Screen coordinates, frame included, inclusive on all sides: a window
    // 800 pixels wide at x = 100 has left 100 and right 899, so
    // outer.Width() is the number of pixels the window covers.
    Rect outer;
    // Shown, or minimised but still the user's window (as on Windows, where a
    // minimised window is visible and iconic); for a child, it and its ancestors.
    bool visible = false;
    bool minimised = false;
    // Where the application draws: the outer rectangle less the frame the
    // window manager adds. Screen coordinates, inclusive.
    Rect client;
    // The X11 WM_CLASS instance part (empty elsewhere). Browsers name an
    // app-mode window after its page here, and a normal window after themselves.
    std::string instanceName;
};

// Buttons and keys name the physical control; swapping of the buttons is
// the caller's business (see ButtonsSwapped).
enum class MouseButton { Left, Right };
enum class Key { Shift, Control, Digit0 };

// Everything the assistant asks of the desktop it runs on: windows, capture,
// input and time. One implementation per platform, plus an in-memory fake for
// tests. All operations are called from one thread (the user-interface thread).
// No operation throws: a window that vanished or a request the platform
// refuses gives an empty result, kNoWindow or false.
class Desktop {
public:
    virtual ~Desktop() = default;

    // Top-level application windows, top of the stacking order first.
    virtual std::vector<WindowInfo> TopLevelWindows() = 0;

    // Every descendant of `parent` at all levels, in the platform's order
    // (depth first, parent before children). Empty when `parent` is gone.
    virtual std::vector<WindowInfo> Descendants(WindowId parent) = 0;

    // Current facts about one window; nullopt when it no longer exists.
    virtual std::optional<WindowInfo> Describe(WindowId window) = 0;

    // The top-level window that shows at a screen point, kNoWindow for the
    // bare desktop. It is what a click at that point would reach.
    virtual WindowId TopLevelWindowAt(Point screen) = 0;

    // The window that has the keyboard focus (the active window), or kNoWindow.
    virtual WindowId ForegroundWindow() = 0;

    // Raises and activates the top-level `window` (a minimised one is
    // restored). False when it is gone, is not top-level or is refused.
    // The platform may apply the change a little later; ForegroundWindow
    // reflects it once the window manager has acted.
    virtual bool BringToFront(WindowId window) = 0;

    // Sets the outer size (frame included) of the top-level `window`, keeping
    // its top-left corner and its place in the stacking order. False when it
    // is gone, the size is not positive, or the request is refused.
    virtual bool ResizeWindow(WindowId window, Size outer) = 0;

    // Copies what the screen shows inside `screenRect` (inclusive) into `out`,
    // sized to the rectangle; parts outside the screen come out black.
    // False (and `out` emptied) when nothing could be captured, and, before
    // anything is allocated, for a rectangle that is not IsCapturableArea.
    virtual bool CaptureScreen(Rect screenRect, Bitmap& out) = 0;

    // The same pixels handed to `sink` instead of a Bitmap, for a caller that
    // keeps them in a form of its own. A platform that captures into a
    // buffer of its own hands that buffer over where it can, so that no
    // Bitmap-sized copy is made (HandOver serves the cases it cannot).
    // False when CaptureScreen would be, or when the sink refuses; the sink
    // may have been started all the same.
    virtual bool CaptureScreenRows(Rect screenRect, PixelRowSink& sink) = 0;

    // Cursor position in screen coordinates.
    virtual Point CursorPosition() = 0;

    // Synthesized input, delivered to whatever is under the cursor or has the
    // focus, as if the user had done it. A move is absolute and in one step;
    // the platform clamps it to the screen.
    virtual void MoveCursor(Point screen) = 0;
    virtual void PressButton(MouseButton button) = 0;
    virtual void ReleaseButton(MouseButton button) = 0;
    virtual void PressKey(Key key) = 0;
    virtual void ReleaseKey(Key key) = 0;

    // Whether the physical button is held down right now, and whether the
    // user has swapped left and right (then Right acts as the primary button).
    // Where the platform cannot tell the user's hand from synthesized input
    // (X11), a button we pressed ourselves also reads as down.
    virtual bool IsButtonDown(MouseButton button) = 0;
    virtual bool ButtonsSwapped() = 0;

    // Size of the (primary) screen in pixels.
    virtual Size ScreenSize() = 0;

    // Whether a browser runs where this desktop can neither see nor reach
    // it, so that a game shown in it is never found here. On Linux: a
    // Chromium-family browser of this user runs as a native Wayland client
    // (in a Wayland session) and no window this desktop lists belongs to
    // it; the cure is to start it under XWayland. False wherever the
    // platform cannot tell or no such place exists (Windows). For explaining
    // a game that is not found: cheap enough to ask every half second, and
    // its answer may be a few seconds old.
    virtual bool BrowserOutOfReach() = 0;

    // Milliseconds of a monotonic clock, wrapping at 2^32: an elapsed time is
    // now minus then in unsigned arithmetic.
    virtual std::uint32_t TickCount() = 0;
    // Blocks the calling thread for at least `milliseconds` of that clock.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace tovel::platform
