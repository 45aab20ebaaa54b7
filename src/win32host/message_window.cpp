/*
 * Wraps a message-only window whose procedure finds its C++ object through the window's user data
 * and passes each message to the stored handler. The constructor registers the shared class and
 * creates the window with this as the creation parameter. The destructor destroys the window while
 * handler_ is still alive.
 */
#include "win32host/message_window.h"

namespace tovel::win32host {
namespace {

constexpr wchar_t kClassName[] = L"TovelMessageWindow";

// Registering an already registered class fails harmlessly, so every window
// may try; the class lives as long as the process.
void RegisterClassOnce(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);
}

}  // namespace

MessageWindow::MessageWindow(Handler handler) : handler_(std::move(handler)) {
    RegisterClassOnce(&MessageWindow::Procedure);
    // Parent HWND_MESSAGE makes the window message-only, so it is never shown.
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), this);
}

MessageWindow::~MessageWindow() {
    if (window_ != nullptr) DestroyWindow(window_);
}

LRESULT CALLBACK MessageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the this pointer passed to CreateWindowExW; messages sent before it find
    // no object and get the default processing.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // The slot is cleared only after self is read, so the handler still sees WM_NCDESTROY itself.
    if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    if (self != nullptr && self->handler_ && self->handler_(message, wParam, lParam)) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tovel::win32host
