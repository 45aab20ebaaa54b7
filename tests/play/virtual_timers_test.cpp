#include "play/virtual_timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake_desktop.h"

namespace tovel::play {
namespace {

// Notes "id@tick" for every expiry and posted action.
class Log final : public TimerSink {
public:
    explicit Log(platform::FakeDesktop& desktop) : desktop_(desktop) {}
    void OnTimer(TimerId id) override { Note(std::to_string(static_cast<int>(id))); }
    void Note(const std::string& what) { entries.push_back(what + "@" + std::to_string(desktop_.TickCount())); }
    std::vector<std::string> entries;

private:
    platform::FakeDesktop& desktop_;
};

class VirtualTimersTest : public ::testing::Test {
protected:
    VirtualTimersTest() {
        desktop.SetTick(1000);
        timers.SetSink(&log);
    }
    platform::FakeDesktop desktop;
    VirtualTimers timers{desktop};
    Log log{desktop};
};

TEST_F(VirtualTimersTest, RepeatsUntilKilledAndRearmingStartsAfresh) {
    timers.Arm(TimerId::kMonitor, 500);
    timers.RunFor(1600);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"104@1500", "104@2000", "104@2500"}));
    timers.Arm(TimerId::kMonitor, 500);  // at 2600
    timers.RunFor(600);
    EXPECT_EQ(log.entries.back(), "104@3100");
    timers.Kill(TimerId::kMonitor);
    timers.Kill(TimerId::kClock);  // never armed: nothing happens
    timers.RunFor(2000);
    EXPECT_EQ(log.entries.size(), 4u);
    EXPECT_FALSE(timers.IsArmed(TimerId::kMonitor));
}

// A handler that sleeps (as the executor's clicks do) lets several events
// fall due at once: they fire earliest first, timers and posted actions
// alike, ties in the order they were set up.
TEST_F(VirtualTimersTest, OverdueEventsFireEarliestFirst) {
    timers.Post(1040, [this] { log.Note("b"); });
    timers.Arm(TimerId::kClock, 30);
    timers.Post(1060, [this] { log.Note("a"); });
    timers.Arm(TimerId::kMonitor, 100);
    timers.Post(1100, [this] { log.Note("c"); });
    desktop.Sleep(200);
    timers.ProcessPendingEvents();
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"107@1200", "b@1200", "a@1200", "104@1200", "c@1200"}));
}

TEST_F(VirtualTimersTest, RunUntilStopsRightAtTheEventThatDoesIt) {
    int fired = 0;
    timers.Post(1300, [&] { ++fired; });
    timers.Post(1700, [&] { ++fired; });
    EXPECT_TRUE(timers.RunUntil([&] { return fired == 1; }, 5000));
    EXPECT_EQ(desktop.TickCount(), 1300u);
    EXPECT_FALSE(timers.RunUntil([] { return false; }, 250));
    EXPECT_EQ(desktop.TickCount(), 1550u) << "the limit, not the next event";
    EXPECT_EQ(fired, 1);
}

// The hooks see every move of the clock: before it moves, and after it
// moved (also when a handler's own sleep moved it).
TEST_F(VirtualTimersTest, HooksSeeEveryMoveOfTheClock) {
    std::vector<std::uint32_t> before, after;
    timers.SetBeforeAdvance([&] { before.push_back(desktop.TickCount()); });
    timers.SetAfterAdvance([&](std::uint32_t tick) { after.push_back(tick); });
    timers.Post(1100, [this] { desktop.Sleep(50); });
    timers.RunFor(300);
    EXPECT_EQ(before, (std::vector<std::uint32_t>{1000, 1150}));
    // 1000: the tick it found at its first look.
    EXPECT_EQ(after, (std::vector<std::uint32_t>{1000, 1100, 1150, 1300}));
}

TEST_F(VirtualTimersTest, NothingFiresWithoutASink) {
    timers.SetSink(nullptr);
    timers.Arm(TimerId::kMonitor, 100);
    timers.RunFor(1000);
    EXPECT_TRUE(log.entries.empty());
}

}  // namespace
}  // namespace tovel::play
