#pragma once

#include <atomic>
#include <cstdint>

namespace tovel::engine {

// Time as the engine needs it. Called from the user-interface thread and from
// the worker, so implementations must be safe to call from both.
class EngineClock {
public:
    virtual ~EngineClock() = default;
    // Milliseconds of a monotonic clock, wrapping at 2^32.
    virtual std::uint32_t TickCount() const = 0;
    // Wall-clock seconds; the engine seeds its pseudo-random draws with them.
    virtual std::uint32_t Seconds() const = 0;
};

// The real clocks.
class SystemEngineClock final : public EngineClock {
public:
    std::uint32_t TickCount() const override;
    std::uint32_t Seconds() const override;
};

// A clock that moves only when told to: for tests and for replaying a reading
// deterministically.
class ManualEngineClock final : public EngineClock {
public:
    explicit ManualEngineClock(std::uint32_t ticks = 0, std::uint32_t seconds = 0) : ticks_(ticks), seconds_(seconds) {}
    std::uint32_t TickCount() const override { return ticks_.load(); }
    std::uint32_t Seconds() const override { return seconds_.load(); }
    void Advance(std::uint32_t milliseconds) { ticks_ += milliseconds; }
    void SetSeconds(std::uint32_t seconds) { seconds_ = seconds; }

private:
    std::atomic<std::uint32_t> ticks_;
    std::atomic<std::uint32_t> seconds_;
};

}  // namespace tovel::engine
