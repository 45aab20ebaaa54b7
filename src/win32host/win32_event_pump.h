#pragma once

#include <windows.h>

#include <functional>

#include "input/event_pump.h"

namespace tovel::win32host {

// Runs the thread's pending window messages (timers, button presses) and
// returns: the executor's long waits call it so that the play cycle stays
// responsive in the middle of a turn. WM_QUIT is put back for the loop
// that owns it.
class Win32EventPump final : public input::EventPump {
public:
    void ProcessPendingEvents() override;
};

// Runs the thread's message loop until WM_QUIT and answers its exit code.
// `waitFor`, when not null, is a kernel object the loop also waits on (an
// auto-reset event, say); `onSignalled` runs each time it is signalled.
int RunMessageLoop(HANDLE waitFor = nullptr, const std::function<void()>& onSignalled = {});

}  // namespace tovel::win32host
