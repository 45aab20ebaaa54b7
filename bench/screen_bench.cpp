// Screen reading speed on a real card-table frame from the practice table:
// a whole scan once the game is found, and identification from a cold start.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "frame_desktop.h"
#include "platform/png_file.h"
#include "screen/game_screen.h"

namespace {

using namespace tovel;

const char* const kTableFrame = TOVEL_SOURCE_DIR "/tests/fixtures/frames/09-table-buttons.png";

using bench::FrameDesktop;

bool LoadFrame(benchmark::State& state, platform::Bitmap& frame) {
    std::string error;
    if (platform::ReadPngFile(kTableFrame, frame, &error)) return true;
    state.SkipWithError(("no table frame: " + error).c_str());
    return false;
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
    for (auto _ : state) {
        engine::StatusLine line = reader.ScanTable();
        benchmark::DoNotOptimize(line);
    }
    state.counters["hand_cards"] = static_cast<double>(scene.reading.hand.size());
}

// Each iteration starts a new reader, which finds the table's gear in the
// third search region; the per-call time is what the heartbeat pays.
void BM_FindGameAreaCold(benchmark::State& state) {
    platform::Bitmap frame;
    if (!LoadFrame(state, frame)) return;
    FrameDesktop scene(frame);
    double calls = 0;
    for (auto _ : state) {
        screen::GameScreen reader(scene.desktop, scene.reading, scene.counters, scene.conflicts);
        bool found = false;
        for (int call = 0; call < 6 && !found; ++call) {
            found = reader.FindGameArea();
            ++calls;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["calls"] = benchmark::Counter(calls, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_ScanTable)->Name("ScanTable/table")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindGameAreaCold)->Name("FindGameArea/cold")->Unit(benchmark::kMicrosecond);
