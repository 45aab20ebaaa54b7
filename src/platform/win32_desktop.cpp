#include "platform/win32_desktop.h"

#include <algorithm>

#include <windows.h>

#include "platform/win32_capture.h"
#include "platform/win32_handles.h"
#include "platform/win32_input.h"
#include "platform/win32_window_id.h"
#include "platform/win32_windows.h"

namespace tovel::platform {

namespace {

// How long a request may take to show: windows of other processes, and
// under Wine the X server and its window manager, apply it a little later.
constexpr std::uint32_t kRequestTimeoutMs = 1000;
// Under Wine the cursor position follows an injected move only once the X
// server has warped the pointer; on Windows it is there at once.
constexpr std::uint32_t kCursorTimeoutMs = 100;

std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.left > r.right || r.top > r.bottom) return std::nullopt;
    return r;
}

void Send(INPUT input) { SendInput(1, &input, sizeof input); }

bool OwnedByThisThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId(); }

// Whether this process may use the desktop the user sees: a service or a
// process on another window station has none, and without a display Wine
// has no screen.
bool InteractiveDesktopUsable() {
    if (GetProcessWindowStation() == nullptr) return false;
    HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    if (input == nullptr) return false;
    CloseDesktop(input);
    if (GetSystemMetrics(SM_CXSCREEN) <= 0 || GetSystemMetrics(SM_CYSCREEN) <= 0) return false;
    const WindowDc screen(nullptr);
    return static_cast<bool>(screen);
}

}  // namespace

std::unique_ptr<Win32Desktop> Win32Desktop::Open() {
    if (!InteractiveDesktopUsable()) return nullptr;
    return std::unique_ptr<Win32Desktop>(new Win32Desktop());
}

Win32Desktop::Win32Desktop() : capture_(std::make_unique<Win32ScreenCapture>()) {}

Win32Desktop::~Win32Desktop() = default;

template <typename Condition>
bool Win32Desktop::WaitFor(Condition done, std::uint32_t timeoutMs) {
    const std::uint32_t start = TickCount();
    while (!done()) {
        if (TickCount() - start >= timeoutMs) return false;
        Sleep(5);
    }
    return true;
}

Rect Win32Desktop::VirtualScreen() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1, top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1};
}

// --- Windows ----------------------------------------------------------------

std::vector<WindowInfo> Win32Desktop::TopLevelWindows() {
    std::vector<WindowInfo> list;
    for (HWND window : TopLevelHandles()) {
        if (!IsApplicationWindow(window)) continue;
        if (auto info = DescribeWindow(window)) list.push_back(std::move(*info));
    }
    return list;
}

std::vector<WindowInfo> Win32Desktop::Descendants(WindowId parent) {
    std::vector<WindowInfo> list;
    for (HWND window : DescendantHandles(HandleOf(parent))) {
        if (auto info = DescribeWindow(window)) list.push_back(std::move(*info));
    }
    return list;
}

std::optional<WindowInfo> Win32Desktop::Describe(WindowId window) { return DescribeWindow(HandleOf(window)); }

// What a click reaches: WindowFromPoint skips hidden windows and those that
// let clicks through (HTTRANSPARENT), and a minimised window is nowhere on
// the screen. Menus and tooltips of other programs are answered as
// themselves, although no list names them.
WindowId Win32Desktop::TopLevelWindowAt(Point screen) {
    const HWND hit = WindowFromPoint({screen.x, screen.y});
    if (hit == nullptr) return kNoWindow;
    const HWND root = GetAncestor(hit, GA_ROOT);
    if (root == nullptr || root == GetDesktopWindow()) return kNoWindow;
    return IdOf(root);
}

WindowId Win32Desktop::ForegroundWindow() { return IdOf(GetForegroundWindow()); }

bool Win32Desktop::BringToFront(WindowId id) {
    const HWND window = HandleOf(id);
    if (!IsTopLevelWindow(window)) return false;
    // A window of another thread is restored by its own thread; asking
    // synchronously would wait for as long as that program is busy.
    if (IsIconic(window)) {
        if (OwnedByThisThread(window)) ShowWindow(window, SW_RESTORE);
        else ShowWindowAsync(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
    // Raised explicitly as well: Windows refuses activation to a process
    // that is not in the foreground, and under Wine the window only rises
    // when asked through the stacking order. Making it topmost and then not
    // again puts it on top of every ordinary window; a window that is
    // topmost already (kept on top by its program) stays so.
    constexpr UINT kOnlyOrder = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if ((GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) {
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kOnlyOrder);
    } else {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, kOnlyOrder);
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, kOnlyOrder);
    }
    return WaitFor([&] { return GetForegroundWindow() == window && !IsIconic(window); }, kRequestTimeoutMs);
}

bool Win32Desktop::ResizeWindow(WindowId id, Size outer) {
    const HWND window = HandleOf(id);
    if (outer.width <= 0 || outer.height <= 0 || !IsTopLevelWindow(window)) return false;
    // A maximised window keeps the size of the screen, and a minimised one
    // would only change the size it is restored to: refused at once rather
    // than waited out.
    if (IsZoomed(window) || IsIconic(window)) return false;
    if (!SetWindowPos(window, nullptr, 0, 0, outer.width, outer.height,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE))
        return false;
    // A program may hold its window to a smallest size (WM_GETMINMAXINFO);
    // then the request did not take.
    return WaitFor(
        [&] {
            const auto info = DescribeWindow(window);
            return info && info->outer.Width() == outer.width && info->outer.Height() == outer.height;
        },
        kRequestTimeoutMs);
}

// --- Capture ----------------------------------------------------------------

bool Win32Desktop::CaptureScreen(Rect screenRect, Bitmap& out) {
    if (!IsCapturableArea(screenRect)) {
        out = Bitmap{};
        return false;
    }
    // The bitmap's storage is reused from one capture to the next; only the
    // parts beyond the screen need clearing, the rest is overwritten.
    out.width = screenRect.Width();
    out.height = screenRect.Height();
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    const auto area = Intersection(screenRect, VirtualScreen());
    if (!area || *area != screenRect) std::fill(out.pixels.begin(), out.pixels.end(), 0u);
    if (area && !capture_->CopyArea(*area, out, {area->left - screenRect.left, area->top - screenRect.top})) {
        out = Bitmap{};
        return false;
    }
    return true;
}

bool Win32Desktop::CaptureScreenRows(Rect screenRect, PixelRowSink& sink) {
    // A rectangle wholly on the screen, the usual case, goes from the DIB
    // section to the sink; one reaching beyond it, black there, through a
    // Bitmap.
    if (IsCapturableArea(screenRect) && Intersection(screenRect, VirtualScreen()) == screenRect) {
        return capture_->CopyAreaRows(screenRect, sink);
    }
    return CaptureScreen(screenRect, rowsBitmap_) && HandOver(rowsBitmap_, sink);
}

// --- Input ------------------------------------------------------------------

Point Win32Desktop::CursorPosition() {
    POINT p{};
    if (!GetCursorPos(&p)) return kNoPoint;
    return {p.x, p.y};
}

void Win32Desktop::MoveCursor(Point screen) {
    const Rect bounds = VirtualScreen();
    Send(MoveRecord(screen, bounds));
    const Point landed{std::clamp(screen.x, bounds.left, bounds.right), std::clamp(screen.y, bounds.top, bounds.bottom)};
    WaitFor([&] { return CursorPosition() == landed; }, kCursorTimeoutMs);
}

void Win32Desktop::PressButton(MouseButton button) { Send(ButtonRecord(button, true)); }
void Win32Desktop::ReleaseButton(MouseButton button) { Send(ButtonRecord(button, false)); }
void Win32Desktop::PressKey(Key key) { Send(KeyRecord(key, true)); }
void Win32Desktop::ReleaseKey(Key key) { Send(KeyRecord(key, false)); }

// GetAsyncKeyState answers for the physical button, whatever the user's
// swap makes of it (as documented, and as measured under Wine).
bool Win32Desktop::IsButtonDown(MouseButton button) {
    return (GetAsyncKeyState(VirtualKeyOf(button)) & 0x8000) != 0;
}

bool Win32Desktop::ButtonsSwapped() { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }

Size Win32Desktop::ScreenSize() { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

// --- Time -------------------------------------------------------------------

std::uint32_t Win32Desktop::TickCount() { return GetTickCount(); }

// GetTickCount moves in steps of the timer's period (10 to 16 ms on
// Windows), so ::Sleep alone may end before the counter shows the full
// time; the contract is in that counter's terms.
void Win32Desktop::Sleep(std::uint32_t milliseconds) {
    const std::uint32_t start = TickCount();
    ::Sleep(milliseconds);
    while (TickCount() - start < milliseconds) ::Sleep(1);
}

}  // namespace tovel::platform
