#include "input/mouse_input.h"

#include <optional>

namespace tovel::input {
namespace {

using platform::MouseButton;

MouseButton Swapped(MouseButton button) {
    return button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
}

// left + (r mod span), or left itself for an empty span.
std::int32_t PickInSpan(engine::SeededRandom& random, std::int32_t low, std::int32_t high) {
    const std::int64_t span = static_cast<std::int64_t>(high) - low;
    const std::int32_t draw = random.Next();
    if (span <= 0) return low;
    return static_cast<std::int32_t>(low + draw % span);
}

void PressAndRelease(platform::Desktop& desktop, engine::SeededRandom& random, MouseButton button,
                     std::uint32_t holdMs) {
    desktop.PressButton(button);
    desktop.Sleep(holdMs + static_cast<std::uint32_t>(random.Next() % 8));
    desktop.ReleaseButton(button);
}

bool FitsWindow(const platform::WindowInfo& info, Point p) {
    return p.x >= 0 && p.y >= 0 && p.x < info.outer.Width() && p.y < info.outer.Height();
}

// The press goes only where the cursor stands on the target now, and the
// target shows there: the window may have moved, shrunk or closed while the
// cursor travelled, a move to a point off the screen ends clamped at its
// edge, and another window (our own, for one) may cover the point.
bool CursorOnTarget(platform::Desktop& desktop, platform::WindowId window, Point target) {
    const auto info = desktop.Describe(window);
    if (!info || !FitsWindow(*info, target)) return false;
    const Point onScreen{info->outer.left + target.x, info->outer.top + target.y};
    return desktop.CursorPosition() == onScreen && desktop.TopLevelWindowAt(onScreen) == window;
}

}  // namespace

std::optional<Point> WindowToScreen(platform::Desktop& desktop, platform::WindowId window, Point point) {
    const auto info = desktop.Describe(window);
    if (!info) return std::nullopt;
    return Point{info->outer.left + point.x, info->outer.top + point.y};
}

bool IsPointInWindow(platform::Desktop& desktop, platform::WindowId window, std::int32_t x, std::int32_t y) {
    const auto info = desktop.Describe(window);
    if (!info) return false;
    return x >= 0 && x <= info->outer.Width() && y >= 0 && y <= info->outer.Height();
}

void MoveCursorTo(platform::Desktop& desktop, Point screen) { desktop.MoveCursor(screen); }

void WaitPumping(platform::Desktop& desktop, EventPump& pump, std::uint32_t milliseconds) {
    const std::uint32_t start = desktop.TickCount();
    for (;;) {
        pump.ProcessPendingEvents();
        if (desktop.TickCount() - start >= milliseconds) return;
        desktop.Sleep(1);
    }
}

ClickResult ClickInRect(platform::Desktop& desktop, engine::SeededRandom& random, platform::WindowId window,
                        const Rect& rect, const ClickOptions& options) {
    const MouseButton button = desktop.ButtonsSwapped() ? Swapped(options.button) : options.button;
    const Point target{PickInSpan(random, rect.left, rect.right), PickInSpan(random, rect.top, rect.bottom)};

    const auto info = desktop.Describe(window);
    if (!info) return ClickResult::WindowGone;
    // Whatever the caller checked, a click never lands outside the game
    // window: the window may have shrunk since the rectangle was measured.
    if (!FitsWindow(*info, target)) return ClickResult::NotPressed;

    const Point restoreTo = desktop.CursorPosition();
    MoveCursorTo(desktop, {info->outer.left + target.x, info->outer.top + target.y});
    desktop.Sleep(options.preDelayMs);
    const int presses = options.doubleClick ? 2 : 1;
    bool pressed = false;
    for (int i = 0; i < presses; ++i) {
        if (i > 0) desktop.Sleep(10);
        if (!CursorOnTarget(desktop, window, target)) break;
        PressAndRelease(desktop, random, button, options.holdMs);
        pressed = true;
    }
    if (options.restoreCursor) {
        desktop.Sleep(options.restoreDelayMs);
        MoveCursorTo(desktop, restoreTo);
    }
    if (pressed) return ClickResult::Pressed;
    return desktop.Describe(window) ? ClickResult::NotPressed : ClickResult::WindowGone;
}

}  // namespace tovel::input
