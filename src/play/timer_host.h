#pragma once

#include <cstdint>

namespace tovel::play {

// The play cycle's timers. The ids are fixed numbers, not an enumeration
// from zero, because the windows hand them to their platform's timer calls
// and the trace and the tests name them.
enum class TimerId : int {
    kHideToTray = 103,
    kMonitor = 104,
    kAutoPlay = 105,
    kPlayTime = 106,
    kClock = 107,
    kClockEnable = 108,
    kForeground = 109,
    kHintWait = 110,
    kPlayWait = 112,
};

// Receives expired timers.
class TimerSink {
public:
    virtual ~TimerSink() = default;
    virtual void OnTimer(TimerId id) = 0;
};

// Window-timer semantics: an armed timer expires every `intervalMs` until it
// is killed; arming an armed id starts its interval afresh. Expiries are
// delivered one at a time on the user-interface thread, also from inside
// the event pump while a handler waits. Killing an unarmed id does nothing.
class TimerHost {
public:
    virtual ~TimerHost() = default;
    virtual void Arm(TimerId id, std::uint32_t intervalMs) = 0;
    virtual void Kill(TimerId id) = 0;
};

}  // namespace tovel::play
