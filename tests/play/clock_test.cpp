#include <gtest/gtest.h>

#include <cstdio>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;

std::string Hms(std::uint32_t seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    return text;
}

// The play clock on a tick counter that wraps about a minute after start-up.
class PlayClock : public PlayFixture {
protected:
    static constexpr std::uint32_t kNearWrap = 0xFFFF0000u;
    PlayClock() { desktop.SetTick(kNearWrap); }
};

TEST_F(PlayClock, SilentForAMinuteThenTimeSinceTheSwitchHoursModulo24) {
    StartAndFindGame();
    RunFor(1000);
    const std::uint32_t on = Now();
    Controller().OnAutoPlay();
    RunFor(60000 - (on - kNearWrap) - 1);
    EXPECT_TRUE(view.Of(SkinField::kClock).empty()) << "not written in the first 60 s after start-up";
    ASSERT_TRUE(RunUntil([this] { return !view.Of(SkinField::kClock).empty(); }, 2000));
    const auto first = view.Of(SkinField::kClock).front();
    EXPECT_LT(first.tick - kNearWrap, 61000u);
    EXPECT_EQ(first.text, Hms((first.tick - on) / 1000));

    // A day and an hour later (the clock jumps; each timer fires once).
    desktop.SetTick(on + 25u * 3600000u + 5000u);
    RunFor(1);
    EXPECT_EQ(view.Last(SkinField::kClock), "01:00:05");

    Controller().OnAutoPlay();
    const std::size_t written = view.Of(SkinField::kClock).size();
    RunFor(5000);
    EXPECT_EQ(view.Of(SkinField::kClock).size(), written) << "the text stays as it was when auto-play stops";
    EXPECT_EQ(view.Last(SkinField::kClock), "01:00:05");
}

}  // namespace
}  // namespace tovel::play
