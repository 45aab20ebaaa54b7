/*
 * Tests ParsePlayOptions, which reads the tovel_play argument list into options and, when it
 * refuses the list, returns an empty result with a reason in the error string.
 */
#include <gtest/gtest.h>

#include "play_options.h"

namespace {

using tovel::tools::ParsePlayOptions;

// Without arguments: games 0, no speed, natural and hint off, and a 60-second wait.
TEST(PlayOptions, NoArgumentsPlaysOnWithTheSettingsFile) {
    std::string error;
    const auto options = ParsePlayOptions({}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->games, 0);
    EXPECT_FALSE(options->speed);
    EXPECT_FALSE(options->natural);
    EXPECT_FALSE(options->hintOnly);
    EXPECT_EQ(options->findTimeoutSeconds, 60u);
}

TEST(PlayOptions, EveryOptionIsTaken) {
    std::string error;
    const auto options =
        ParsePlayOptions({"--games", "2", "--speed", "10", "--natural", "--hint", "--wait", "5"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->games, 2);
    EXPECT_EQ(options->speed, 10);
    EXPECT_TRUE(options->natural);
    EXPECT_TRUE(options->hintOnly);
    EXPECT_EQ(options->findTimeoutSeconds, 5u);
}

TEST(PlayOptions, BadArgumentsAreRefusedWithTheReason) {
    // Refused: a missing value, zero or negative counts, trailing or leading characters, speed
    // outside what 10 and 11 bound, an unknown option, a bare word, and a number too large to
    // hold.
    const std::vector<std::vector<std::string>> cases = {
        {"--games"},          {"--games", "0"},      {"--games", "-1"}, {"--games", "2x"}, {"--speed", "0"},
        {"--speed", "11"},    {"--speed", " 3"},     {"--wait", "0"},   {"--frobnicate"},  {"game"},
        {"--speed", "99999999999999999999"},
    };
    for (const auto& args : cases) {
        std::string error;
        // Only the first two arguments go into the failure message, which is enough to tell the
        // cases apart.
        EXPECT_FALSE(ParsePlayOptions(args, error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
