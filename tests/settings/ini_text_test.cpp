/*
 * Tests ParseProfileInt and NamesEqual. Every parameterised case passes the fallback 77, and only
 * the empty value expects 77, so the fallback is shown to apply just to empty input. Other cases
 * cover signs, leading blanks, trailing text, non-numbers reading as 0, and clamping at the int32
 * limits instead of wrapping. NamesEqual is checked for ASCII-only case folding on whole names.
 */
#include "settings/ini_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace tovel::settings::ini {
namespace {

struct IntCase {
    std::string_view value;
    std::int32_t expected;
};

class ParseProfileIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ParseProfileIntTest, ReadsLeadingDecimalNumber) {
    constexpr std::int32_t kFallback = 77;
    // Streaming the value names the failing input, which the parameter index alone does not show.
    EXPECT_EQ(ParseProfileInt(GetParam().value, kFallback), GetParam().expected) << "value '" << GetParam().value << "'";
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Parsing stops at the first non-digit: "1.9" gives 1 and "0x10" gives 0. In "- 4" a blank follows
// the sign, so no digits are read and the result is 0. "2147483648" is one past the maximum and
// clamps to kMax.
INSTANTIATE_TEST_SUITE_P(Values, ParseProfileIntTest,
                         testing::Values(IntCase{"", 77},  // empty: the fallback
                                         IntCase{"12", 12}, IntCase{"0", 0}, IntCase{"-3", -3}, IntCase{"+4", 4},
                                         IntCase{" \t5", 5},  // leading blanks skipped
                                         IntCase{"5abc", 5}, IntCase{"7 8", 7}, IntCase{"007", 7},
                                         IntCase{"abc", 0},  // not a number: 0, not the fallback
                                         IntCase{"-", 0}, IntCase{" ", 0}, IntCase{"0x10", 0}, IntCase{"1.9", 1},
                                         IntCase{"- 4", 0}, IntCase{"2147483647", kMax}, IntCase{"-2147483648", kMin},
                                         IntCase{"2147483648", kMax}, IntCase{"99999999999999999999999", kMax},
                                         IntCase{"-99999999999999999999999", kMin},
                                         IntCase{"18446744073709551617", kMax}));  // 2^64 + 1 must not wrap to 1

TEST(NamesEqualTest, IgnoresAsciiCaseOnly) {
    EXPECT_TRUE(NamesEqual("PlaySpeed:", "PLAYSPEED:"));
    EXPECT_TRUE(NamesEqual("auto-play", "AUTO-PLAY"));
    // Names must match in length too, so a trailing colon makes them different.
    EXPECT_FALSE(NamesEqual("PlaySpeed", "PlaySpeed:"));
    EXPECT_FALSE(NamesEqual("PlaySpeed:", "PlaySpeed"));
    EXPECT_FALSE(NamesEqual("[", "{"));  // 0x5B and 0x7B differ by the case bit but are not letters
    EXPECT_FALSE(NamesEqual("\xC3\xA9", "\xC3\x89"));  // é and É: bytes beyond ASCII compare exactly
}

}  // namespace
}  // namespace tovel::settings::ini
