/*
 * Tests the chime generator in two ways: the WAV bytes that WavBytes writes, and the samples that
 * ChimeSamples makes. CheckWav reads the header at fixed offsets with LE and Tag, compares each
 * field with what a PCM mono 16-bit file at kSampleRate must hold, and answers the sample count.
 * Strength runs a Goertzel filter over a range of samples, so the tests can tell which note
 * dominates before and after the second note is struck.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "chime.h"
#include "wav_file.h"

namespace tovel::chime {
namespace {

// Assembles an unsigned value from `bytes` bytes stored low byte first, starting from the highest
// byte. For example, 0x10 then 0x27 gives 0x2710, which is 10000. The caller must keep at + bytes
// within the vector.
std::uint32_t LE(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// Returns the four characters at `at` as a string, so that chunk identifiers compare as text; at +
// 4 must be within the vector.
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 4);
}

// A RIFF/WAVE file as a player reads it: PCM mono 16-bit at kSampleRate,
// its chunk sizes consistent with the file's length. Answers the number
// of samples, or -1 with the fault recorded.
long long CheckWav(const std::vector<std::uint8_t>& b) {
    // Every offset read below ends by byte 43, so this early return keeps LE and Tag in bounds.
    if (b.size() < 44) {
        ADD_FAILURE() << "only " << b.size() << " bytes";
        return -1;
    }
    // The RIFF size leaves out the first 8 bytes, and the data size leaves out the 44-byte header.
    // The byte rate is two bytes per mono 16-bit sample.
    const struct {
        const char* what;
        std::uint32_t got;
        std::uint32_t want;
    } fields[] = {
        {"RIFF size", LE(b, 4, 4), static_cast<std::uint32_t>(b.size() - 8)},
        {"fmt size", LE(b, 16, 4), 16},
        {"format (PCM)", LE(b, 20, 2), 1},
        {"channels", LE(b, 22, 2), 1},
        {"sample rate", LE(b, 24, 4), kSampleRate},
        {"byte rate", LE(b, 28, 4), kSampleRate * 2},
        {"block align", LE(b, 32, 2), 2},
        {"bits per sample", LE(b, 34, 2), 16},
        {"data size", LE(b, 40, 4), static_cast<std::uint32_t>(b.size() - 44)},
    };
    EXPECT_EQ(Tag(b, 0), "RIFF");
    EXPECT_EQ(Tag(b, 8), "WAVE");
    EXPECT_EQ(Tag(b, 12), "fmt ");
    EXPECT_EQ(Tag(b, 36), "data");
    // Each field is named on a mismatch, and checking goes on, so every wrong field is reported.
    for (const auto& f : fields) EXPECT_EQ(f.got, f.want) << f.what;
    // The count comes from the header's data-size field, halved, so 10 data bytes answer 5.
    return static_cast<long long>(LE(b, 40, 4) / 2);
}

// The strength of one frequency in a stretch of samples (Goertzel).
double Strength(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to, double hz) {
    // The target frequency as radians per sample.
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    double a = 0, b = 0;
    for (std::size_t i = from; i < to; ++i) {
        // a and b carry the previous two filter states.
        const double c = s[i] + 2.0 * std::cos(w) * a - b;
        b = a;
        a = c;
    }
    // Dividing by the length of the range lets ranges of different lengths be compared.
    return std::sqrt(a * a + b * b - 2.0 * std::cos(w) * a * b) / static_cast<double>(to - from);
}

TEST(Chime, WavHeaderDescribesTheSamples) {
    // Zero, ±1 and both 16-bit extremes cover the two's-complement encoding: 5 samples become 10
    // data bytes.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
    const std::vector<std::uint8_t> bytes = WavBytes(samples, kSampleRate);
    ASSERT_EQ(bytes.size(), 44u + 10u);
    EXPECT_EQ(CheckWav(bytes), 5);
    // Little-endian two's complement after the header.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 44, bytes.end())),
              (std::vector<std::uint8_t>{0, 0, 1, 0, 0xff, 0xff, 0xff, 0x7f, 0x00, 0x80}));
}

TEST(Chime, IsTwoNotesOfTheRightLengthStartingAndEndingInSilence) {
    const std::vector<std::int16_t> s = ChimeSamples();
    ASSERT_EQ(s.size(), static_cast<std::size_t>(kSampleRate * kDurationMs / 1000));
    // No click at either end, audible but not clipped in between.
    EXPECT_LE(std::abs(s.front()), 100);
    EXPECT_EQ(s.back(), 0);
    int peak = 0;
    for (const std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    // The peak must fall between 9830 and 29490, that is 30% and 90% of full scale in integer
    // arithmetic.
    EXPECT_GT(peak, 32767 * 3 / 10);
    EXPECT_LT(peak, 32767 * 9 / 10);
    // The first note alone before the second is struck; both after it.
    const std::size_t second = static_cast<std::size_t>(kSampleRate) * kSecondStartMs / 1000;
    const std::size_t tenth = static_cast<std::size_t>(kSampleRate) / 10;
    // Before the strike, the first note must be more than ten times as strong as the second.
    EXPECT_GT(Strength(s, 0, second, kFirstHz), 10 * Strength(s, 0, second, kSecondHz));
    EXPECT_GT(Strength(s, second, second + tenth, kSecondHz), Strength(s, second, second + tenth, kFirstHz));
}

#ifdef TOVEL_SOUND_FILE
TEST(Chime, TheBuildPutTheChimeBesideTheProgram) {
    std::ifstream file(TOVEL_SOUND_FILE, std::ios::binary);
    ASSERT_TRUE(file) << TOVEL_SOUND_FILE << " was not made";
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(CheckWav(bytes), kSampleRate * kDurationMs / 1000);
    // The built file must equal the bytes this build generates.
    EXPECT_TRUE(bytes == WavBytes(ChimeSamples(), kSampleRate)) << "not the chime this build makes";
}
#endif

}  // namespace
}  // namespace tovel::chime
