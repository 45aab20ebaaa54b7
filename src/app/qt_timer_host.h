#pragma once

#include <map>
#include <memory>

#include <QObject>
#include <QTimer>

#include "input/event_pump.h"
#include "play/timer_host.h"

namespace tovel::app {

// The play cycle's timers on Qt's event loop: one QTimer per id, precise to
// the millisecond, repeating until killed. Qt delivers them on the thread
// that runs the loop, also inside the event pump below.
class QtTimerHost final : public play::TimerHost {
public:
    QtTimerHost() = default;
    QtTimerHost(const QtTimerHost&) = delete;
    QtTimerHost& operator=(const QtTimerHost&) = delete;

    void SetSink(play::TimerSink* sink) { sink_ = sink; }
    void Arm(play::TimerId id, std::uint32_t intervalMs) override;
    void Kill(play::TimerId id) override;

private:
    std::map<play::TimerId, std::unique_ptr<QTimer>> timers_;
    play::TimerSink* sink_ = nullptr;
};

// Runs Qt's pending events: timers, button presses, socket notices.
class QtEventPump final : public input::EventPump {
public:
    void ProcessPendingEvents() override;
};

}  // namespace tovel::app
