#include "platform/win32_windows.h"

#include <string>

#include "platform/win32_text.h"
#include "platform/win32_window_id.h"

namespace tovel::platform {

namespace {

// Longer than any class name (256 is the system's limit).
constexpr int kClassNameChars = 257;
constexpr int kTitleChars = 1024;

BOOL CALLBACK CollectHandle(HWND window, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::string ClassName(HWND window) {
    wchar_t buffer[kClassNameChars];
    const int length = GetClassNameW(window, buffer, kClassNameChars);
    return length > 0 ? Utf8FromWide({buffer, static_cast<std::size_t>(length)}) : std::string{};
}

// GetWindowTextW reads the title the system keeps for a window of another
// process without sending that process a message, so a hung browser does
// not hang us. One call with a bounded buffer: longer titles are cut, and
// nothing looks past the first few words.
std::string Title(HWND window) {
    wchar_t buffer[kTitleChars];
    const int length = GetWindowTextW(window, buffer, kTitleChars);
    return length > 0 ? Utf8FromWide({buffer, static_cast<std::size_t>(length)}) : std::string{};
}

// Windows rectangles exclude right and bottom; ours include them.
Rect Inclusive(const RECT& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

std::optional<Rect> ClientOnScreen(HWND window) {
    RECT client{};
    POINT origin{0, 0};
    if (!GetClientRect(window, &client) || !ClientToScreen(window, &origin)) return std::nullopt;
    return Rect{origin.x, origin.y, origin.x + client.right - 1, origin.y + client.bottom - 1};
}

}  // namespace

std::vector<HWND> TopLevelHandles() {
    std::vector<HWND> list;
    EnumWindows(CollectHandle, reinterpret_cast<LPARAM>(&list));
    return list;
}

std::vector<HWND> DescendantHandles(HWND parent) {
    std::vector<HWND> list;
    // A null parent would make EnumChildWindows list the top-level windows.
    if (parent == nullptr || !IsWindow(parent)) return list;
    EnumChildWindows(parent, CollectHandle, reinterpret_cast<LPARAM>(&list));
    return list;
}

bool IsTopLevelWindow(HWND window) {
    if (window == nullptr || !IsWindow(window) || window == GetDesktopWindow()) return false;
    if ((GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0) return false;
    return GetAncestor(window, GA_ROOT) == window;
}

bool IsApplicationWindow(HWND window) {
    return IsWindowVisible(window) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) == 0;
}

std::optional<WindowInfo> DescribeWindow(HWND window) {
    if (window == nullptr || !IsWindow(window)) return std::nullopt;
    RECT outer{};
    if (!GetWindowRect(window, &outer)) return std::nullopt;
    const auto client = ClientOnScreen(window);
    if (!client) return std::nullopt;
    WindowInfo info;
    info.id = IdOf(window);
    info.className = ClassName(window);
    info.title = Title(window);
    info.outer = Inclusive(outer);
    info.client = *client;
    info.visible = IsWindowVisible(window) != FALSE;
    info.minimised = IsIconic(window) != FALSE;
    // Facts read from a window that went meanwhile belong to nothing.
    if (!IsWindow(window)) return std::nullopt;
    return info;
}

}  // namespace tovel::platform
