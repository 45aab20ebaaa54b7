#pragma once

#include <windows.h>

#include <functional>

namespace tovel::win32host {

// A message-only window (it never shows) that hands every message sent or
// posted to it to one handler. Timers and wake-ups of the program's own are
// addressed to it. Created and destroyed on the thread that runs the
// message loop.
class MessageWindow {
public:
    // Answers whether it handled the message; unhandled ones get the
    // default processing.
    using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

    explicit MessageWindow(Handler handler);
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    HWND Handle() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Handler handler_;
    HWND window_ = nullptr;
};

}  // namespace tovel::win32host
