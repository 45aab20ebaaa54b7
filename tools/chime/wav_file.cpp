/*
 * Builds a mono 16-bit PCM WAV image in memory and writes it to disk. WavBytes appends the RIFF
 * header, the fmt chunk and the data chunk in that order, through two helpers. One copies
 * four-letter tags and the other writes integers little-endian.
 */
#include "wav_file.h"

#include <fstream>

namespace tovel::chime {
namespace {

// The array of 5 holds the literal's terminating null, which is never copied.
void Put(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Low byte first: 16 in 4 bytes gives 10 00 00 00.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int sampleRate) {
    constexpr std::uint32_t kChannels = 1;
    constexpr std::uint32_t kBytesPerSample = 2;
    // For example, 400 ms at 44100 Hz gives 17640 samples, or 35280 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    Put(out, "RIFF");
    // This counts everything after the field: "WAVE" (4), the fmt chunk (24) and the data header
    // (8), plus the data.
    PutLE(out, 36 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);  // PCM
    PutLE(out, kChannels, 2);
    PutLE(out, static_cast<std::uint32_t>(sampleRate), 4);
    PutLE(out, static_cast<std::uint32_t>(sampleRate) * kChannels * kBytesPerSample, 4);
    PutLE(out, kChannels * kBytesPerSample, 2);
    PutLE(out, 8 * kBytesPerSample, 2);
    Put(out, "data");
    PutLE(out, dataBytes, 4);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (const std::int16_t s : samples) PutLE(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // The stream's state after close reports a failed open, write or close.
    return static_cast<bool>(file);
}

}  // namespace tovel::chime
