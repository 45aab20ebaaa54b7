/*
 * Reads the standard library's clocks: TickCount from the monotonic steady clock in milliseconds,
 * Seconds from the wall clock, each cut down to 32 bits.
 */
#include "engine/engine_clock.h"

#include <chrono>

namespace tovel::engine {

std::uint32_t SystemEngineClock::TickCount() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so ticks wrap about every 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::uint32_t SystemEngineClock::Seconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

}  // namespace tovel::engine
