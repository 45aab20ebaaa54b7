#pragma once

#include <cstdint>

namespace tovel::engine {

// The classic seed-and-draw generator (a 32-bit linear congruence giving
// 15-bit draws, 0..32767). Each thread that draws owns its own instance, so
// the worker's seeding never disturbs the user-interface thread's draws.
class SeededRandom {
public:
    static constexpr std::int32_t kMax = 32767;

    explicit SeededRandom(std::uint32_t seed = 1) : state_(seed) {}
    void Seed(std::uint32_t seed) { state_ = seed; }
    std::int32_t Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<std::int32_t>((state_ >> 16) & 0x7FFFu);
    }

private:
    std::uint32_t state_;
};

}  // namespace tovel::engine
