#include "chime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tovel::chime {
namespace {

constexpr double kAttackSeconds = 0.005;
constexpr double kDecayPerSecond = 9.0;   // e^-9t: a bell-like fall
constexpr double kReleaseSeconds = 0.03;  // the whole fades out at the end
constexpr double kPeak = 0.45;            // of full scale, for both notes at once

// One struck note at time t (seconds) after it started; 0 before.
double Note(double hz, double t) {
    if (t < 0.0) return 0.0;
    const double attack = std::min(1.0, t / kAttackSeconds);
    return attack * std::exp(-kDecayPerSecond * t) * std::sin(2.0 * std::numbers::pi * hz * t);
}

}  // namespace

std::vector<std::int16_t> ChimeSamples(int sampleRate) {
    const auto count = static_cast<std::size_t>(static_cast<long long>(sampleRate) * kDurationMs / 1000);
    const double secondStart = kSecondStartMs / 1000.0;
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Reaches 0 on the last sample itself.
        const double left = static_cast<double>(count - 1 - i) / sampleRate;
        const double release = std::clamp(left / kReleaseSeconds, 0.0, 1.0);
        const double value = release * kPeak * (Note(kFirstHz, t) + Note(kSecondHz, t - secondStart));
        samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    }
    return samples;
}

}  // namespace tovel::chime
