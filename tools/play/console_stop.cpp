/*
 * Implements ConsoleStop with two events per process, named after the process id. The constructor
 * creates them and installs the handler. The handler runs on a Windows thread, opens the stop
 * event by name and signals it. On close, logoff or shutdown it also waits up to 4 s for the
 * finished event.
 */
#include "console_stop.h"

#include <string>

namespace tovel::tools {
namespace {

constexpr DWORD kCloseGraceMs = 4000;

std::wstring EventName(const wchar_t* what) {
    return L"Local\\tovel-play-" + std::to_wstring(GetCurrentProcessId()) + L"-" + what;
}

// Runs on a thread Windows creates for the event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    const HANDLE requested = OpenEventW(EVENT_MODIFY_STATE, FALSE, EventName(L"stop").c_str());
    // Returning FALSE passes the event on to the next handler, which is the default that ends the
    // process.
    if (requested == nullptr) return FALSE;
    SetEvent(requested);
    CloseHandle(requested);
    const bool ending = event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
    if (ending) {
        if (const HANDLE finished = OpenEventW(SYNCHRONIZE, FALSE, EventName(L"finished").c_str())) {
            WaitForSingleObject(finished, kCloseGraceMs);
            CloseHandle(finished);
        }
    }
    return TRUE;
}

}  // namespace

// The stop event is auto-reset, so one wait consumes one request. The finished event is
// manual-reset, so once set it stays set for a handler that starts waiting later.
ConsoleStop::ConsoleStop()
    : requested_(CreateEventW(nullptr, FALSE, FALSE, EventName(L"stop").c_str())),
      finished_(CreateEventW(nullptr, TRUE, FALSE, EventName(L"finished").c_str())) {
    SetConsoleCtrlHandler(&OnConsoleEvent, TRUE);
}

ConsoleStop::~ConsoleStop() {
    // The handler is removed before the handles close, and after that its by-name opens no longer
    // reach these events.
    SetConsoleCtrlHandler(&OnConsoleEvent, FALSE);
    if (finished_ != nullptr) CloseHandle(finished_);
    if (requested_ != nullptr) CloseHandle(requested_);
}

}  // namespace tovel::tools
