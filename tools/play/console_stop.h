#pragma once

#include <windows.h>

namespace tovel::tools {

// Ctrl+C, Ctrl+Break and closing the console, delivered to the message loop
// instead of ending the process: Windows calls a console control handler on
// a thread of its own, which only signals an event that the loop waits on,
// so a stop never cuts an action in half. When the console is closing,
// Windows ends the process as soon as the handler returns; the handler
// therefore waits (a little under the 5 s Windows allows) until the loop
// has released Shift and the buttons and said so with Finished().
//
// The handler has no context argument; it finds the two events by names
// that carry the process id, so nothing of the program is global.
class ConsoleStop {
public:
    ConsoleStop();
    ~ConsoleStop();
    ConsoleStop(const ConsoleStop&) = delete;
    ConsoleStop& operator=(const ConsoleStop&) = delete;

    // Signalled once per stop request (auto-reset).
    HANDLE Requested() const { return requested_; }
    // Input is released: a closing console may now end the process.
    void Finished() const { SetEvent(finished_); }

private:
    HANDLE requested_ = nullptr;
    HANDLE finished_ = nullptr;
};

}  // namespace tovel::tools
