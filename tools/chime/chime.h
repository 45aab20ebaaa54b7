#pragma once

#include <cstdint>
#include <vector>

// The program's own start-up sound: a short two-note chime, made here so
// that the default sound file exists without shipping anyone else's audio.
namespace tovel::chime {

inline constexpr int kSampleRate = 44100;
inline constexpr int kDurationMs = 400;
// The two notes: A5, then E6 a fifth above it, struck a little later.
inline constexpr double kFirstHz = 880.0;
inline constexpr double kSecondHz = 1318.51;
inline constexpr int kSecondStartMs = 120;

// Mono 16-bit samples of the chime at `sampleRate`: exactly
// kDurationMs long, each note with a short attack and a decay, the whole
// fading to silence at the end so that playback ends without a click.
std::vector<std::int16_t> ChimeSamples(int sampleRate = kSampleRate);

}  // namespace tovel::chime
