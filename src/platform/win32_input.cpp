#include "platform/win32_input.h"

#include <algorithm>

namespace tovel::platform {

std::int32_t AbsoluteInputCoordinate(std::int32_t position, std::int32_t origin, std::int32_t extent) {
    if (extent <= 0) return 0;
    const std::int64_t offset = std::clamp<std::int64_t>(std::int64_t{position} - origin, 0, extent - 1);
    return static_cast<std::int32_t>((offset * 65536 + extent - 1) / extent);
}

INPUT MoveRecord(Point screen, const Rect& virtualScreen) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = AbsoluteInputCoordinate(screen.x, virtualScreen.left, virtualScreen.Width());
    input.mi.dy = AbsoluteInputCoordinate(screen.y, virtualScreen.top, virtualScreen.Height());
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    return input;
}

INPUT ButtonRecord(MouseButton button, bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    if (button == MouseButton::Left) input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    else input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    return input;
}

WORD VirtualKeyOf(Key key) {
    switch (key) {
        case Key::Shift: return VK_SHIFT;
        case Key::Control: return VK_CONTROL;
        case Key::Digit0: return '0';
    }
    return 0;
}

int VirtualKeyOf(MouseButton button) { return button == MouseButton::Left ? VK_LBUTTON : VK_RBUTTON; }

INPUT KeyRecord(Key key, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VirtualKeyOf(key);
    // The scan code as well: some programs (browsers among them) look at it
    // to tell which physical key was struck.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(input.ki.wVk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    return input;
}

}  // namespace tovel::platform
