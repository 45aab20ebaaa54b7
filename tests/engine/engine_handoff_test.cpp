#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine_fixture.h"

namespace tovel::engine {
namespace {

// The play cycle's heartbeat rebuilds the shared reading while a worker may be
// thinking. Run many decisions with such rebuilds in between; under the
// thread sanitizer any read of the reading by the worker is reported, and in
// every build each target must be a card of a hand that was actually shown.
TEST(EngineHandOff, ManyDecisionsWhileTheReadingIsRebuilt) {
    TableReading reading;
    ClickCounters counters;
    ManualEngineClock clock(1000, 77);
    testing::RecordingAlerts alerts;
    Engine engine(reading, counters, clock, alerts);
    SeededRandom random(99);

    const char kRanks[] = "X23456789TJQKA";
    std::set<std::pair<std::int32_t, std::int32_t>> shownPositions;
    int targetsSeen = 0;
    for (int step = 0; step < 3000; ++step) {
        reading.hand.clear();
        reading.discardCards.clear();
        reading.meldRanks.clear();
        const int handSize = random.Next() % 15;
        for (int i = 0; i < handSize; ++i) {
            mainType card(kRanks[random.Next() % 14], 60 + 37 * i, 480 + (random.Next() % 2) * 20);
            card.selected = random.Next() % 6 == 0;
            card.upperRow = card.y == 480;
            reading.hand.push_back(card);
            shownPositions.insert({card.x, card.y});
        }
        reading.discardCards.emplace_back(kRanks[random.Next() % 14], 700, 200);
        shownPositions.insert({700, 200});
        if (random.Next() % 2) reading.meldRanks = {4, 9, 13};
        reading.naturalCanastaSeen = random.Next() % 3 == 0;
        reading.discardRank = random.Next() % 15;
        engine.SetNaturalCanasta(random.Next() % 2);

        StatusLine status;
        for (std::size_t k : {8, 9, 10, 11}) status.Set(k, random.Next() % 3 == 0);
        engine.Decide(status);
        clock.Advance(static_cast<std::uint32_t>(random.Next() % 300));

        // Most steps race ahead of the worker, as the heartbeat does; every
        // fourth one waits for it, as the play cycle's poll does.
        if (step % 4 == 0) {
            while (engine.Thinking()) std::this_thread::yield();
        }
        if (!engine.Thinking() && IsValidPoint(engine.ClickPoint())) {
            const Point p = engine.ClickPoint();
            EXPECT_TRUE(shownPositions.count({p.x, p.y})) << p.x << "," << p.y;
            ++targetsSeen;
        }
    }
    EXPECT_GT(targetsSeen, 0) << "the workers must have produced targets";
}

}  // namespace
}  // namespace tovel::engine
