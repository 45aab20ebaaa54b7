#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "engine/engine.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tovel::engine {
namespace {

// The decision step runs after every scan; on a screen that did not change it
// must not touch the heap (it copies the hand into storage it already has).
TEST(DecideAllocation, UnchangedScreenAllocatesNothing) {
    TableReading reading;
    for (char rank : std::string("KKK99X2QQJ5543A")) reading.hand.emplace_back(rank, 100, 500);
    reading.meldRanks = {5};
    ClickCounters counters;
    ManualEngineClock clock(1000, 1);
    SilentAlerts alerts;
    Engine engine(reading, counters, clock, alerts);
    StatusLine status;
    status.Set(10);
    engine.Decide(status);
    while (engine.Thinking()) std::this_thread::yield();
    clock.Advance(250);
    engine.Decide(status);

    const long before = allocations.load();
    for (int i = 0; i < 100; ++i) {
        const ActionList actions = engine.Decide(status);
        ASSERT_FALSE(actions.empty());
    }
    EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace tovel::engine
