// Engine speed: the worker's think on typical and long hands, and the decision
// step on an unchanged screen, which runs on every scan and must not allocate.
#include <benchmark/benchmark.h>

#include <thread>

#include "allocation_count.h"
#include "engine/click_target.h"
#include "engine/engine.h"

namespace {

using namespace tovel::engine;

// Builds one card per character of ranks, 33 pixels apart from x 80, alternating between y 460 and
// y 520, with the current upper flag as the last argument; for example "KKK" gives x 80, 113 and
// 146.
CardVector MakeHand(const char* ranks) {
    CardVector hand;
    std::int32_t x = 80;
    bool upper = true;
    for (const char* r = ranks; *r; ++r) {
        hand.emplace_back(*r, x, upper ? 460 : 520, false, upper);
        x += 33;
        upper = !upper;
    }
    return hand;
}

void RunThinkBenchmark(benchmark::State& state, const char* ranks) {
    // The inputs are built once outside the loop, so each iteration times only Think.
    ThinkInputs inputs{MakeHand(ranks), StatusLine{}, {mainType('9', 700, 200)}, {5, 9}, false, false};
    // Needs a hand of at least three cards.
    inputs.workHand[2].selected = true;
    // The generator is shared by every iteration, so its state carries over from one think to the
    // next.
    SeededRandom random(1);
    for (auto _ : state) {
        ThinkResult result = Think(inputs, random);
        benchmark::DoNotOptimize(result);
    }
}

void BM_Think15(benchmark::State& state) { RunThinkBenchmark(state, "KKK99X2QQJ5543A"); }
void BM_Think25(benchmark::State& state) { RunThinkBenchmark(state, "KKK99X2QQJ5543AAT887766XJ"); }

void BM_DecideUnchanged(benchmark::State& state) {
    TableReading reading;
    reading.hand = MakeHand("KKK99X2QQJ5543A");
    reading.meldRanks = {5, 9};
    ClickCounters counters;
    ManualEngineClock clock(1000, 1);
    SilentAlerts alerts;
    Engine engine(reading, counters, clock, alerts);
    StatusLine status;
    status.Set(10);
    // The first Decide can start a think on the worker; waiting for it to finish keeps that work
    // out of the timed loop.
    engine.Decide(status);
    while (engine.Thinking()) std::this_thread::yield();
    clock.Advance(250);
    engine.Decide(status);

    // Allocations made during the warm-up above are excluded; for example, 0 allocations over 1000
    // iterations reports 0 per decide.
    const long long before = tovel::bench::AllocationCount();
    for (auto _ : state) {
        ActionList actions = engine.Decide(status);
        benchmark::DoNotOptimize(actions);
    }
    state.counters["allocs_per_decide"] =
        static_cast<double>(tovel::bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_Think15)->Name("Think/15cards");
BENCHMARK(BM_Think25)->Name("Think/25cards");
BENCHMARK(BM_DecideUnchanged)->Name("Decide/unchanged");
