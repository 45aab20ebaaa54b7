#pragma once

namespace tovel::input {

// Runs whatever the program has pending on the user-interface thread (due
// timers, button presses) and returns. Long waits call it so that a press of
// the AutoPlay button can stop auto-play in the middle of a turn. The Qt
// event loop implements it in the program; virtual time in the tests.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessPendingEvents() = 0;
};

}  // namespace tovel::input
