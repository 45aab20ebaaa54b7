// The play cycle's timers on the Win32 message loop: ids delivered to the
// sink, repeating until killed, re-arming restarting the interval, expiries
// delivered from inside the event pump while a handler waits (how the
// AutoPlay button stops a turn midway), and the loop's exit code and wake-up.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "win32host/win32_event_pump.h"
#include "win32host/win32_timer_host.h"

namespace {

using tovel::play::TimerId;
using tovel::win32host::RunMessageLoop;
using tovel::win32host::Win32EventPump;
using tovel::win32host::Win32TimerHost;

class RecordingSink final : public tovel::play::TimerSink {
public:
    void OnTimer(TimerId id) override {
        fired.push_back(id);
        if (onFire) onFire(id);
    }
    std::vector<TimerId> fired;
    std::function<void(TimerId)> onFire;
};

// Runs the thread's messages until `done` or a generous deadline.
bool RunUntil(const std::function<bool()>& done, DWORD deadlineMs = 10000) {
    Win32EventPump pump;
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < deadlineMs) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        pump.ProcessPendingEvents();
    }
    return done();
}

int Count(const std::vector<TimerId>& fired, TimerId id) {
    return static_cast<int>(std::count(fired.begin(), fired.end(), id));
}

TEST(Win32TimerHost, ARepeatingTimerFiresUntilKilled) {
    Win32TimerHost timers;
    RecordingSink sink;
    timers.SetSink(&sink);
    sink.onFire = [&](TimerId id) {
        if (Count(sink.fired, id) == 3) timers.Kill(id);
    };
    timers.Arm(TimerId::kClock, 10);
    ASSERT_TRUE(RunUntil([&] { return Count(sink.fired, TimerId::kClock) >= 3; }));
    // Killed at its third expiry: a later look finds no fourth, even for an
    // expiry that was already queued.
    timers.Arm(TimerId::kMonitor, 80);
    ASSERT_TRUE(RunUntil([&] { return Count(sink.fired, TimerId::kMonitor) >= 1; }));
    EXPECT_EQ(Count(sink.fired, TimerId::kClock), 3);
    timers.Kill(TimerId::kMonitor);
}

TEST(Win32TimerHost, ReArmingRestartsTheInterval) {
    Win32TimerHost timers;
    RecordingSink sink;
    timers.SetSink(&sink);
    timers.Arm(TimerId::kPlayWait, 150);
    // Re-armed every 50 ms for 400 ms: a 150 ms interval never runs out.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 400) {
        timers.Arm(TimerId::kPlayWait, 150);
        RunUntil([] { return false; }, 50);
    }
    EXPECT_EQ(Count(sink.fired, TimerId::kPlayWait), 0);
    ASSERT_TRUE(RunUntil([&] { return Count(sink.fired, TimerId::kPlayWait) > 0; }));
    timers.Kill(TimerId::kPlayWait);
}

TEST(Win32TimerHost, KillingAnUnarmedTimerAndFiringWithoutASinkAreHarmless) {
    Win32TimerHost timers;
    timers.Kill(TimerId::kPlayTime);
    timers.Arm(TimerId::kHintWait, 1);
    RunUntil([] { return false; }, 40);
    RecordingSink sink;
    timers.SetSink(&sink);
    ASSERT_TRUE(RunUntil([&] { return !sink.fired.empty(); }));
    EXPECT_EQ(sink.fired.front(), TimerId::kHintWait);
    timers.Kill(TimerId::kHintWait);
}

TEST(Win32TimerHost, TheEventPumpDeliversOtherTimersWhileAHandlerWaits) {
    Win32TimerHost timers;
    Win32EventPump pump;
    RecordingSink sink;
    timers.SetSink(&sink);
    bool nestedSeen = false;
    sink.onFire = [&](TimerId id) {
        if (id != TimerId::kAutoPlay) return;
        timers.Kill(id);
        timers.Arm(TimerId::kForeground, 5);
        const DWORD start = GetTickCount();
        while (!nestedSeen && GetTickCount() - start < 10000) {
            pump.ProcessPendingEvents();
            Sleep(1);
            nestedSeen = Count(sink.fired, TimerId::kForeground) > 0;
        }
        timers.Kill(TimerId::kForeground);
    };
    timers.Arm(TimerId::kAutoPlay, 1);
    ASSERT_TRUE(RunUntil([&] { return Count(sink.fired, TimerId::kAutoPlay) > 0; }));
    EXPECT_TRUE(nestedSeen);
    EXPECT_EQ(Count(sink.fired, TimerId::kAutoPlay), 1);
}

TEST(Win32MessageLoop, OwnTimersRunBesideTheCycleAndTheLoopEndsWithTheQuitCode) {
    Win32TimerHost timers;
    RecordingSink sink;
    timers.SetSink(&sink);
    int ticks = 0;
    timers.Arm(TimerId::kMonitor, 10);
    timers.ArmOwn(1, 10, [&] {
        if (++ticks == 3 && Count(sink.fired, TimerId::kMonitor) > 0) PostQuitMessage(7);
        if (ticks > 300) PostQuitMessage(99);
    });
    EXPECT_EQ(RunMessageLoop(), 7);
    timers.KillOwn(1);
    timers.Kill(TimerId::kMonitor);
}

TEST(Win32MessageLoop, APumpKeepsTheQuitForTheLoopThatOwnsIt) {
    Win32TimerHost timers;
    Win32EventPump pump;
    timers.ArmOwn(2, 5, [&] {
        timers.KillOwn(2);
        PostQuitMessage(3);
        // A wait inside a handler must not swallow the quit.
        pump.ProcessPendingEvents();
    });
    EXPECT_EQ(RunMessageLoop(), 3);
}

TEST(Win32MessageLoop, ASignalledObjectWakesTheLoop) {
    const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    Win32TimerHost timers;
    timers.ArmOwn(3, 20, [&] {
        timers.KillOwn(3);
        SetEvent(event);
    });
    int wakes = 0;
    EXPECT_EQ(RunMessageLoop(event, [&] {
                  ++wakes;
                  PostQuitMessage(5);
              }),
              5);
    EXPECT_EQ(wakes, 1);
    CloseHandle(event);
}

}  // namespace
