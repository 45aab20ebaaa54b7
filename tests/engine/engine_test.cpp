/*
 * Tests Engine::Decide, which turns one status line per step into an ActionList of codes. A Decide
 * on a new screen starts a background worker (Thinking is true) that computes ClickPoint. Ordinary
 * codes come back only after that worker is done and 250 ticks have passed since the think
 * started. Interrupt statuses and wild-card drops are answered at once. The fixture shares one
 * TableReading, ClickCounters, a manual clock starting at tick 5000 and recording alerts.
 * GateClock holds a worker inside Seconds, which lets the tests probe Decide mid-think and the
 * destructor's wait. The last tests cover RandomIndex's range, mirroring and alerts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "engine_fixture.h"

namespace tovel::engine {
namespace {

using testing::EngineFixture;
using testing::MakeHand;
using testing::MakeStatus;

// Builds an ActionList from literal codes so that results compare with EXPECT_EQ.
ActionList Codes(std::initializer_list<std::int32_t> codes) {
    ActionList list;
    for (std::int32_t c : codes) list.push_back(c);
    return list;
}

using EngineDecide = EngineFixture;

TEST_F(EngineDecide, FirstStepThinksEvenOnAnEmptyTableThenDrawsFromTheStock) {
    const StatusLine status = MakeStatus({11});
    EXPECT_TRUE(engine.Decide(status).empty()) << "the worker has just started";
    WaitForWorker();
    // The only think started at the fixture's first tick, 5000.
    EXPECT_EQ(engine.ThinkStartTick(), 5000u) << "a think ran although nothing but the discard rank was new";
    EXPECT_TRUE(engine.Decide(status).empty()) << "the settle time has not passed";
    // 249 ticks is one short of the settle time; the next tick brings the clock to 5250, and the
    // stock code 11 appears.
    clock.Advance(249);
    EXPECT_TRUE(engine.Decide(status).empty());
    clock.Advance(1);
    EXPECT_EQ(engine.Decide(status), Codes({11}));
}

TEST_F(EngineDecide, InterruptsComeFirstAndForgetTheClickPoint) {
    reading.hand = MakeHand("38");
    // The 3 at index 0 sits at (100, 500), so a settled decision clicks it with code 16.
    EXPECT_EQ(DecideSettled(StatusLine{}), Codes({16}));
    EXPECT_EQ(engine.ClickPoint(), (Point{100, 500}));

    // These statuses are answered at once with codes 7 and 2, and the stored click point is
    // cleared.
    EXPECT_EQ(engine.Decide(MakeStatus({7, 8})), Codes({7}));
    EXPECT_EQ(engine.ClickPoint(), kNoPoint);
    EXPECT_EQ(engine.Decide(MakeStatus({5, 2, 11})), Codes({2}));
}

TEST_F(EngineDecide, UnchangedScreenRepeatsTheSameClick) {
    reading.hand = MakeHand("38");
    const StatusLine status;
    EXPECT_EQ(DecideSettled(status), Codes({16}));
    const Point first = engine.ClickPoint();
    // The same status returns the same code and point without starting a new worker.
    EXPECT_EQ(engine.Decide(status), Codes({16}));
    EXPECT_EQ(engine.ClickPoint(), first);
    EXPECT_EQ(engine.ThinkStartTick(), 5000u) << "no second think on an unchanged screen";
}

TEST_F(EngineDecide, StallBreakerPressesTheMiddleButtonOverAPendingClick) {
    reading.hand = MakeHand("38");
    EXPECT_EQ(DecideSettled(MakeStatus({9, 10})), Codes({16}));
    ASSERT_TRUE(IsValidPoint(engine.ClickPoint()));
    // Raising cardClickCount to 3 turns the pending card click into code 9. Raising
    // repeatClickCount to 5 with only slot 10 gives code 10.
    counters.cardClickCount = 3;
    EXPECT_EQ(engine.Decide(MakeStatus({9, 10})), Codes({9}));
    counters.cardClickCount = 0;
    counters.repeatClickCount = 5;
    EXPECT_EQ(engine.Decide(MakeStatus({10})), Codes({10}));
}

TEST_F(EngineDecide, NaturalCanastaPlayKeepsASingleWildOutOfANewMeld) {
    reading.hand = MakeHand("2");
    reading.hand[0].selected = true;
    engine.SetNaturalCanasta(true);
    // With the setting on, the lone selected '2' does not start a meld, and code 10 is pressed
    // instead of 8.
    EXPECT_EQ(DecideSettled(MakeStatus({8, 10})), Codes({10}));

    engine.SetNaturalCanasta(false);
    // Without MarkSettingsChanged, the unchanged reading would not start the think that sees the
    // new setting.
    engine.MarkSettingsChanged();
    EXPECT_EQ(DecideSettled(MakeStatus({8, 10})), Codes({8}));
}

TEST_F(EngineDecide, SavedSettingsForceANewThinkOnAnUnchangedScreen) {
    const StatusLine status;
    // DecideSettled advances the clock by 250, so a new think would show a start tick 250 later.
    DecideSettled(status);
    const std::uint32_t firstThink = engine.ThinkStartTick();
    engine.Decide(status);
    WaitForWorker();
    EXPECT_EQ(engine.ThinkStartTick(), firstThink);

    engine.MarkSettingsChanged();
    engine.Decide(status);
    WaitForWorker();
    // The forced think started at the advanced tick.
    EXPECT_EQ(engine.ThinkStartTick(), firstThink + 250);
}

TEST_F(EngineDecide, ButtonsInPriorityOrderOnceSettled) {
    struct Case {
        std::initializer_list<std::size_t> slots;
        std::int32_t expected;
    };
    const Case cases[] = {{{8, 9, 10, 11}, 8}, {{9, 10, 11}, 9}, {{10, 11}, 10}, {{11}, 11}};
    for (const auto& c : cases) {
        // A fresh engine per case, so no earlier click point carries over; the shared clock keeps
        // advancing between cases.
        Engine fresh(reading, counters, clock, alerts);
        const StatusLine status = MakeStatus(c.slots);
        fresh.Decide(status);
        while (fresh.Thinking()) std::this_thread::yield();
        clock.Advance(250);
        // With an empty hand, the lowest set slot among 8 to 11 is the one pressed.
        EXPECT_EQ(fresh.Decide(status), Codes({c.expected}));
    }
}

TEST_F(EngineDecide, SelectedWildsAreDroppedBesideAMeld) {
    reading.hand = MakeHand("2KX");
    reading.hand[0].selected = true;
    reading.meldDropPoints = {{10, 20}, {30, 40}, {50, 60}};
    // A selected '2' next to drop points is placed at once, with code 16, at one of those points.
    EXPECT_EQ(engine.Decide(StatusLine{}), Codes({16}));
    const Point p = engine.ClickPoint();
    EXPECT_TRUE(std::find(reading.meldDropPoints.begin(), reading.meldDropPoints.end(), p) != reading.meldDropPoints.end());
    EXPECT_FALSE(engine.Thinking()) << "the drop needs no think";
}

TEST_F(EngineDecide, ASingleSelectedWildGoesOntoAMeldCard) {
    reading.hand = MakeHand("X45");
    reading.hand[0].selected = true;
    reading.meldRanks = {9};
    reading.meldCardPoints = {{200, 100}, {240, 100}};
    // A single selected X with one meld rank goes onto one of the meld card points, again without
    // waiting for a think.
    EXPECT_EQ(engine.Decide(StatusLine{}), Codes({16}));
    const Point p = engine.ClickPoint();
    EXPECT_TRUE(p == reading.meldCardPoints[0] || p == reading.meldCardPoints[1]);

    // Once slot 10 is offered, the drop shortcut is not taken, and the worker's answer is the X's
    // own point.
    engine.Decide(MakeStatus({10}));  // not while the discard button is offered: a think decides instead
    WaitForWorker();
    EXPECT_EQ(engine.ClickPoint(), (Point{100, 500})) << "the selected joker is put back, not played";
}

// A clock whose seconds query, the worker's first act, waits until released:
// it holds the worker in the middle of a think.
class GateClock final : public EngineClock {
public:
    // A fixed tick count means the clock never advances for the engine.
    std::uint32_t TickCount() const override { return 9000; }
    // The mutex and condition variable are mutable so that this const query can block until Open
    // is called.
    std::uint32_t Seconds() const override {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
        return 1;
    }
    void Open() {
        {
            // The flag is set under the lock before notifying, so a waiter checking the predicate
            // cannot miss the release.
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable opened_;
    bool open_ = false;
};

TEST(EngineWhileThinking, AnswersOnlyInterruptsAndWildDropsUntilTheWorkerIsDone) {
    TableReading reading;
    reading.hand = MakeHand("38");
    ClickCounters counters;
    GateClock clock;
    testing::RecordingAlerts alerts;
    {
        // The engine lives in an inner scope, so it is destroyed while the reading, counters,
        // clock and alerts still exist.
        Engine engine(reading, counters, clock, alerts);
        const StatusLine status = MakeStatus({9, 10});
        EXPECT_TRUE(engine.Decide(status).empty());
        EXPECT_TRUE(engine.Thinking());
        // Even with a high click count, no stall code is produced while the worker runs.
        counters.cardClickCount = 5;  // the stall breaker must still wait for the worker
        EXPECT_TRUE(engine.Decide(status).empty());
        // An interrupt is still answered at once, mid-think.
        EXPECT_EQ(engine.Decide(MakeStatus({4, 8})), Codes({4}));
        EXPECT_TRUE(engine.Thinking()) << "an interrupt does not stop the worker";
        clock.Open();
        while (engine.Thinking()) std::this_thread::yield();
        // The worker wrote its point after the interrupt cleared it, so the worker's value is the
        // one that remains.
        EXPECT_EQ(engine.ClickPoint(), (Point{100, 500})) << "the worker's later write wins over the interrupt's reset";
    }
}

TEST(EngineLifetime, DestroyingTheEngineWaitsForItsWorker) {
    TableReading reading;
    reading.hand = MakeHand("KKKQQJ");
    ClickCounters counters;
    GateClock clock;
    testing::RecordingAlerts alerts;
    std::thread opener;
    {
        Engine engine(reading, counters, clock, alerts);
        engine.Decide(StatusLine{});
        ASSERT_TRUE(engine.Thinking());
        // The opener releases the gate 20 ms later, while the engine's destructor is already
        // waiting at the end of the scope; the clock outlives the join.
        opener = std::thread([&clock] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            clock.Open();
        });
    }  // under AddressSanitizer a worker outliving the engine would be a use after free
    opener.join();
}

TEST_F(EngineDecide, RandomIndexStaysInRangeAndMirrorsWithinASecond) {
    // Every draw stays in [0, n) for n up to 30000, and none of them raises an alert.
    for (std::int32_t n : {1, 2, 10, 30000}) {
        for (int i = 0; i < 4; ++i) {
            const std::int32_t index = engine.RandomIndex(n);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, n);
        }
    }
    EXPECT_TRUE(alerts.shown.empty());
    const std::int32_t a = engine.RandomIndex(10);
    const std::int32_t b = engine.RandomIndex(10);
    // Two draws in the same second for n = 10 mirror each other: the second equals 9 minus the
    // first.
    EXPECT_EQ(a + b, 9) << "same second, same draw, mirrored";
}

TEST_F(EngineDecide, RandomIndexOutsideItsRangeAlertsTheUser) {
    // 30001 is outside the accepted range: the result is still within bounds, but an alert is
    // raised. RandomIndex(0) returns 0 and raises the second alert.
    const std::int32_t big = engine.RandomIndex(30001);
    EXPECT_GE(big, 0);
    EXPECT_LT(big, 30001);
    EXPECT_EQ(engine.RandomIndex(0), 0);
    ASSERT_EQ(alerts.shown.size(), 2u);
    // RecordingAlerts stores "caption: text", so the caption here is "bad random".
    EXPECT_EQ(alerts.shown[0], "bad random: invalid random input");
}

}  // namespace
}  // namespace tovel::engine
