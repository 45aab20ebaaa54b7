// The play cycle's timers on Qt's event loop: ids delivered to the sink,
// repeating until killed, re-arming restarting the interval, and expiries
// delivered from inside the event pump while a handler waits (which is how
// the AutoPlay button stops a turn midway).
#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <vector>

#include "app/qt_timer_host.h"

namespace {

using tovel::app::QtEventPump;
using tovel::app::QtTimerHost;
using tovel::play::TimerId;

class RecordingSink final : public tovel::play::TimerSink {
public:
    void OnTimer(TimerId id) override {
        fired.push_back(id);
        if (onFire) onFire(id);
    }
    std::vector<TimerId> fired;
    std::function<void(TimerId)> onFire;
};

// Runs the event loop until `done` or a generous deadline.
bool RunUntil(const std::function<bool()>& done, int deadlineMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < deadlineMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

int Count(const std::vector<TimerId>& fired, TimerId id) {
    return static_cast<int>(std::count(fired.begin(), fired.end(), id));
}

TEST(QtTimerHost, ARepeatingTimerFiresUntilKilled) {
    QtTimerHost timers;
    RecordingSink sink;
    timers.SetSink(&sink);
    sink.onFire = [&](TimerId id) {
        if (Count(sink.fired, id) == 3) timers.Kill(id);
    };
    timers.Arm(TimerId::kClock, 5);
    ASSERT_TRUE(RunUntil([&] { return Count(sink.fired, TimerId::kClock) >= 3; }));
    // Killed at its third expiry: a later look finds no fourth.
    timers.Arm(TimerId::kMonitor, 60);
    ASSERT_TRUE(RunUntil([&] { return Count(sink.fired, TimerId::kMonitor) >= 1; }));
    EXPECT_EQ(Count(sink.fired, TimerId::kClock), 3);
}

TEST(QtTimerHost, KillingAnUnarmedTimerAndFiringWithoutASinkAreHarmless) {
    QtTimerHost timers;
    timers.Kill(TimerId::kPlayTime);
    timers.Arm(TimerId::kHintWait, 1);
    RecordingSink sink;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    timers.SetSink(&sink);
    ASSERT_TRUE(RunUntil([&] { return !sink.fired.empty(); }));
    EXPECT_EQ(sink.fired.front(), TimerId::kHintWait);
    timers.Kill(TimerId::kHintWait);
}

TEST(QtTimerHost, TheEventPumpDeliversOtherTimersWhileAHandlerWaits) {
    QtTimerHost timers;
    QtEventPump pump;
    RecordingSink sink;
    timers.SetSink(&sink);
    bool nestedSeen = false;
    sink.onFire = [&](TimerId id) {
        if (id != TimerId::kAutoPlay) return;
        timers.Kill(id);
        timers.Arm(TimerId::kForeground, 5);
        QElapsedTimer waited;
        waited.start();
        while (!nestedSeen && waited.elapsed() < 10000) {
            pump.ProcessPendingEvents();
            nestedSeen = Count(sink.fired, TimerId::kForeground) > 0;
        }
        timers.Kill(TimerId::kForeground);
    };
    timers.Arm(TimerId::kAutoPlay, 1);
    ASSERT_TRUE(RunUntil([&] { return Count(sink.fired, TimerId::kAutoPlay) > 0; }));
    EXPECT_TRUE(nestedSeen);
    EXPECT_EQ(Count(sink.fired, TimerId::kAutoPlay), 1);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
