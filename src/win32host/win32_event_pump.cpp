/*
 * Drains the thread's message queue: the pump empties it once and returns, while the loop blocks
 * on messages or an optional kernel object until WM_QUIT.
 */
#include "win32host/win32_event_pump.h"

namespace tovel::win32host {

void Win32EventPump::ProcessPendingEvents() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PostQuitMessage raises the quit flag again, so the outer loop still ends.
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int RunMessageLoop(HANDLE waitFor, const std::function<void()>& onSignalled) {
    const DWORD handles = waitFor != nullptr ? 1 : 0;
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjectsEx(handles, &waitFor, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        // With no handle, a message wake-up is WAIT_OBJECT_0 itself, hence the handles == 1 test;
        // with one handle, messages wake the wait as WAIT_OBJECT_0 + 1.
        if (handles == 1 && woke == WAIT_OBJECT_0) {
            if (onSignalled) onSignalled();
            continue;
        }
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

}  // namespace tovel::win32host
