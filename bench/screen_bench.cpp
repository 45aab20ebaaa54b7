// Screen reading speed on a real card-table frame from the practice table:
// a whole scan once the game is found, and identification from a cold start.
// Each is also given as a multiple of its floor, one copy of the frame's
// pixels, measured in the same run: no reading of the window can cost less
// than getting its pixels once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "frame_desktop.h"
#include "platform/png_file.h"
#include "screen/game_screen.h"

namespace {

using namespace tovel;
// The processor time of this thread: on a machine shared with builds the
// wall clock would charge others' work to the scan and to its floor alike.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec));
    }
};

const char* const kTableFrame = TOVEL_SOURCE_DIR "/tests/fixtures/frames/09-table-buttons.png";

using bench::FrameDesktop;

bool LoadFrame(benchmark::State& state, platform::Bitmap& frame) {
    std::string error;
    if (platform::ReadPngFile(kTableFrame, frame, &error)) return true;
    state.SkipWithError(("no table frame: " + error).c_str());
    return false;
}

double Microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The median of many copies of the frame's pixels into a buffer of their own.
double FloorMicroseconds(const platform::Bitmap& frame) {
    std::vector<std::uint32_t> to(frame.pixels.size());
    const std::size_t bytes = frame.pixels.size() * sizeof(std::uint32_t);
    std::vector<double> times(201);
    for (double& time : times) {
        const auto start = Clock::now();
        std::memcpy(to.data(), frame.pixels.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        time = Microseconds(Clock::now() - start);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// Times the benchmark's loop apart from the framework, in processor time, so
// that the time per unit can be set against the floor taken just before it.
class FloorRatio {
public:
    explicit FloorRatio(const platform::Bitmap& frame) : floor_(FloorMicroseconds(frame)), start_(Clock::now()) {}

    void Report(benchmark::State& state, double units) const {
        const double perUnit = Microseconds(Clock::now() - start_) / units;
        state.counters["floor_us"] = floor_;
        state.counters["x_floor"] = perUnit / floor_;
    }

private:
    double floor_;
    Clock::time_point start_;
};

void BM_FrameCopyFloor(benchmark::State& state) {
    platform::Bitmap frame;
    if (!LoadFrame(state, frame)) return;
    std::vector<std::uint32_t> to(frame.pixels.size());
    for (auto _ : state) {
        std::memcpy(to.data(), frame.pixels.data(), frame.pixels.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_ScanTable(benchmark::State& state) {
    platform::Bitmap frame;
    if (!LoadFrame(state, frame)) return;
    FrameDesktop scene(frame);
    screen::GameScreen reader(scene.desktop, scene.reading, scene.counters, scene.conflicts);
    for (int call = 0; call < 6 && !reader.FindGameArea(); ++call) {
    }
    if (reader.ScreenNumber() != screen::screen_id::kCardTable) {
        state.SkipWithError("the frame does not read as the card table");
        return;
    }
    reader.ScanTable();
    const long long allocations = bench::AllocationCount();
    const FloorRatio ratio(frame);
    for (auto _ : state) {
        engine::StatusLine line = reader.ScanTable();
        benchmark::DoNotOptimize(line);
    }
    ratio.Report(state, static_cast<double>(state.iterations()));
    state.counters["allocs_per_scan"] =
        static_cast<double>(bench::AllocationCount() - allocations) / static_cast<double>(state.iterations());
    state.counters["hand_cards"] = static_cast<double>(scene.reading.hand.size());
}

// Each iteration starts a new reader, which finds the table's gear in the
// third search region; the per-call time is what the heartbeat pays.
void BM_FindGameAreaCold(benchmark::State& state) {
    platform::Bitmap frame;
    if (!LoadFrame(state, frame)) return;
    FrameDesktop scene(frame);
    double calls = 0;
    const FloorRatio ratio(frame);
    for (auto _ : state) {
        screen::GameScreen reader(scene.desktop, scene.reading, scene.counters, scene.conflicts);
        bool found = false;
        for (int call = 0; call < 6 && !found; ++call) {
            found = reader.FindGameArea();
            ++calls;
        }
        benchmark::DoNotOptimize(found);
    }
    ratio.Report(state, calls);
    state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_FrameCopyFloor)->Name("ScanTable/frame_copy_floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScanTable)->Name("ScanTable/table")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindGameAreaCold)->Name("FindGameArea/cold")->Unit(benchmark::kMicrosecond);
