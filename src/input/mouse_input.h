#pragma once

#include <cstdint>

#include "engine/seeded_random.h"
#include "geometry/geometry.h"
#include "input/event_pump.h"
#include "platform/desktop.h"
#include "platform/mouse_buttons.h"

namespace tovel::input {

// Window points are relative to the top-left corner of the window's outer
// rectangle (frame included), as the captures are.

// Adds the screen position of the window's top-left corner; nullopt when
// the window is gone.
std::optional<Point> WindowToScreen(platform::Desktop& desktop, platform::WindowId window, Point point);

// 0 <= x <= width and 0 <= y <= height of the window's outer rectangle,
// width and height counted in pixels. False when the window is gone.
bool IsPointInWindow(platform::Desktop& desktop, platform::WindowId window, std::int32_t x, std::int32_t y);

// An absolute move in one step to a screen point.
void MoveCursorTo(platform::Desktop& desktop, Point screen);

// Waits at least `milliseconds` by the desktop's tick count, running the
// program's pending events between 1 ms sleeps.
void WaitPumping(platform::Desktop& desktop, EventPump& pump, std::uint32_t milliseconds);

struct ClickOptions {
    platform::MouseButton button = platform::MouseButton::Left;  // before swapping
    bool restoreCursor = true;
    bool doubleClick = false;
    std::uint32_t restoreDelayMs = 100;
    std::uint32_t preDelayMs = 150;
    std::uint32_t holdMs = 50;
};

// What became of a click: the window was gone before anything was sent, no
// press was made, or the button went down (and up) on the target.
enum class ClickResult { WindowGone, NotPressed, Pressed };

// Clicks a pseudo-random point of `rect` (window coordinates): x from left
// to right - 1, y from top to bottom - 1 (a rectangle of zero width or height
// is clicked at its left or top). The waits inside are plain sleeps. Sends
// nothing when the window is gone (WindowGone); a point that would fall
// outside the window's outer rectangle is not clicked either (NotPressed).
// The button goes down only while the cursor stands on the point as the
// window is then: one that moved, shrank or closed during the pre-click
// delay, a point off the screen, or a point another window covers, gets no
// press (NotPressed, or WindowGone if it closed); the cursor still goes back.
ClickResult ClickInRect(platform::Desktop& desktop, engine::SeededRandom& random, platform::WindowId window,
                        const Rect& rect, const ClickOptions& options = {});

}  // namespace tovel::input
