#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "input/event_pump.h"
#include "platform/desktop.h"
#include "play/timer_host.h"

namespace tovel::play {

// Timers and an event pump on a desktop's clock, for running the play cycle
// in virtual time: time moves only when the desktop sleeps (the executor's
// waits) or when RunFor moves it, and every timer fires exactly when due.
// Scripted user actions can be posted at a tick.
class VirtualTimers final : public TimerHost, public input::EventPump {
public:
    explicit VirtualTimers(platform::Desktop& desktop);

    // Where expiries go; events fire only once it is set.
    void SetSink(TimerSink* sink) { sink_ = sink; }

    void Arm(TimerId id, std::uint32_t intervalMs) override;
    void Kill(TimerId id) override;
    bool IsArmed(TimerId id) const { return timers_.count(id) != 0; }

    // Fires every timer and posted action that is due, one at a time, the
    // earliest first, until none is.
    void ProcessPendingEvents() override;

    // Runs `action` once the clock reaches `tick` (at the next pump).
    void Post(std::uint32_t tick, std::function<void()> action);

    // Moves the clock `milliseconds` forward, stopping at each due event.
    void RunFor(std::uint32_t milliseconds);
    // Runs until `done` holds (checked after every event) or `limitMs` has
    // passed; true when `done` held.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t limitMs);

    // Called before the clock moves, so a test can let real work (the
    // engine's worker) finish first, and after it moved with the new tick.
    void SetBeforeAdvance(std::function<void()> hook) { beforeAdvance_ = std::move(hook); }
    void SetAfterAdvance(std::function<void(std::uint32_t)> hook) { afterAdvance_ = std::move(hook); }

private:
    struct Timer {
        std::uint32_t interval;
        std::uint32_t due;
        std::uint64_t order;  // set-up order (timers and posted actions) breaks ties
    };
    struct Posted {
        std::uint32_t due;
        std::uint64_t order;
        std::function<void()> action;
    };

    std::uint32_t Now() const { return desktop_.TickCount(); }
    bool IsDue(std::uint32_t due) const { return static_cast<std::int32_t>(Now() - due) >= 0; }
    // Fires the earliest due event, timer or posted action (ties: the one
    // set up first); false when none is due.
    bool FireOne();
    static bool Earlier(std::uint32_t due, std::uint64_t order, std::uint32_t otherDue, std::uint64_t otherOrder);
    // The earliest due posted action or timer, if any.
    std::optional<std::size_t> NextPosted() const;
    std::map<TimerId, Timer>::iterator NextTimer();
    // Milliseconds to the next due event (capped at `cap`).
    std::uint32_t UntilNextEvent(std::uint32_t cap) const;
    void Advance(std::uint32_t milliseconds);
    // Tells the after-advance hook when the clock moved (also by the
    // desktop's own sleeps inside a handler).
    void SyncClock();

    platform::Desktop& desktop_;
    TimerSink* sink_ = nullptr;
    std::map<TimerId, Timer> timers_;
    std::vector<Posted> posted_;
    std::uint64_t nextOrder_ = 0;
    std::uint32_t lastSynced_ = 0;
    std::function<void()> beforeAdvance_;
    std::function<void(std::uint32_t)> afterAdvance_;
};

}  // namespace tovel::play
