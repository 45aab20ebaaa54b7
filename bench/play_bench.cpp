// The play cycle's own cost: one auto-play step on an unchanged card table,
// capture, reading, statistics and decision included, measured beside the
// bare scan it is built on (ScanTable/table). The user has another window in
// front, so the executor declines the engine's click after its checks and
// the step measures the cycle, not the virtual waits of a click.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/engine_clock.h"
#include "platform/fake_desktop.h"
#include "platform/png_file.h"
#include "play/assistant.h"
#include "quiet_play_host.h"
#include "play/virtual_timers.h"

namespace {

using namespace tovel;
using bench::NoConflicts;
using bench::QuietView;

const std::string kFrames = TOVEL_SOURCE_DIR "/tests/fixtures/frames/";



struct PlayScene {
    explicit PlayScene(const platform::Bitmap& frame)
        : desktop(Size{frame.width, frame.height}),
          timers(desktop),
          assistant({desktop, timers, timers, view, conflicts, alerts, clock}, settings::Settings{}, 1) {
        platform::FakeWindow window;
        window.className = "Chromium";
        window.title = "Canasta";
        window.outer = {0, 0, frame.width - 1, frame.height - 1};
        window.image = frame;
        desktop.SetForeground(desktop.AddWindow(window));
        timers.SetSink(&assistant.Controller());
        timers.SetBeforeAdvance([this] {
            while (assistant.Engine().Thinking()) {
            }
        });
        timers.SetAfterAdvance([this](std::uint32_t) { clock.Advance(1); });
    }
    platform::FakeDesktop desktop;
    play::VirtualTimers timers;
    QuietView view;
    NoConflicts conflicts;
    engine::SilentAlerts alerts;
    engine::ManualEngineClock clock;
    play::Assistant assistant;
};

void BM_PlayStepUnchanged(benchmark::State& state) {
    platform::Bitmap frame;
    std::string error;
    if (!platform::ReadPngFile(kFrames + "09-table-buttons.png", frame, &error)) return state.SkipWithError(error.c_str());
    PlayScene scene(frame);
    auto& assistant = scene.assistant;
    assistant.Start();
    // Found by the heartbeat, switched on, and the first think done.
    scene.timers.RunUntil([&] { return assistant.Screen().IsGameAreaKnown(); }, 10000);
    assistant.Controller().OnAutoPlay();
    scene.timers.RunFor(5000);
    if (!assistant.State().autoPlayOn || assistant.Screen().ScreenNumber() != screen::screen_id::kCardTable) {
        return state.SkipWithError("the frame does not read as the card table");
    }
    platform::FakeWindow other;
    other.className = "XTerm";
    other.outer = {900, 0, 999, 99};
    scene.desktop.SetForeground(scene.desktop.AddWindow(other));
    scene.desktop.ClearEvents();
    for (auto _ : state) {
        assistant.Controller().OnTimer(play::TimerId::kAutoPlay);
    }
    if (!scene.desktop.Events().empty()) state.SkipWithError("the step acted while another window was in front");
}

}  // namespace

BENCHMARK(BM_PlayStepUnchanged)->Name("PlayStep/unchanged")->Unit(benchmark::kMicrosecond);
