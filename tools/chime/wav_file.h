#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovel::chime {

// The bytes of a canonical RIFF/WAVE file: a 16-byte "fmt " chunk for PCM,
// mono, 16 bits per sample, then one "data" chunk with `samples` in
// little-endian order. The 44-byte header is what every player reads.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes `bytes` to `path` whole; false when the file cannot be written.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tovel::chime
