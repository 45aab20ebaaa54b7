// What watching the game costs while auto-play is off: the heartbeat every
// 500 ms (find the game, read the table, count, advise) on the live X
// display for 60 s, as the share of one core the process used (getrusage,
// every thread) beside the floor of the same 60 s spent asleep. Run it with
// the practice table open: bench/live-monitor does the set-up.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "engine/engine_clock.h"
#include "platform/x11_desktop.h"
#include "play/assistant.h"
#include "../quiet_play_host.h"

namespace {

using namespace tovel;
using bench::NoConflicts;
using bench::QuietView;
using Clock = std::chrono::steady_clock;

constexpr auto kWatch = std::chrono::seconds(60);
constexpr auto kHeartbeat = std::chrono::milliseconds(500);


// The heartbeat is driven by the benchmark's own loop; the timers it arms
// and the waits it never makes while monitoring need no host.
class NoTimers final : public play::TimerHost, public input::EventPump {
public:
    void Arm(play::TimerId, std::uint32_t) override {}
    void Kill(play::TimerId) override {}
    void ProcessPendingEvents() override {}
};

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

template <typename Beat>
double CoreShare(Beat beat) {
    const double cpuBefore = CpuSeconds();
    const auto start = Clock::now();
    for (auto next = start; Clock::now() - start < kWatch; next += kHeartbeat) {
        beat();
        std::this_thread::sleep_until(next + kHeartbeat);
    }
    const std::chrono::duration<double> wall = Clock::now() - start;
    return (CpuSeconds() - cpuBefore) / wall.count();
}

void BM_MonitoringLive(benchmark::State& state) {
    auto desktop = platform::X11Desktop::Open();
    if (!desktop) return state.SkipWithError("no X display");
    NoTimers timers;
    QuietView view;
    NoConflicts conflicts;
    engine::SilentAlerts alerts;
    engine::SystemEngineClock clock;
    play::Assistant assistant({*desktop, timers, timers, view, conflicts, alerts, clock}, settings::Settings{},
                              static_cast<std::uint32_t>(std::time(nullptr)));
    auto& controller = assistant.Controller();
    assistant.Start();
    for (int beat = 0; beat < 40 && !assistant.Screen().IsGameAreaKnown(); ++beat) {
        controller.OnTimer(play::TimerId::kMonitor);
        std::this_thread::sleep_for(kHeartbeat);
    }
    if (!assistant.Screen().IsGameAreaKnown()) return state.SkipWithError("no game on the display");
    for (auto _ : state) {
        state.counters["core_percent"] = 100.0 * CoreShare([&] { controller.OnTimer(play::TimerId::kMonitor); });
    }
    state.counters["hand_cards"] = static_cast<double>(assistant.Reading().hand.size());
}

// The floor: the same loop with nothing to do on a beat.
void BM_MonitoringFloor(benchmark::State& state) {
    for (auto _ : state) state.counters["core_percent"] = 100.0 * CoreShare([] {});
}

}  // namespace

BENCHMARK(BM_MonitoringLive)->Name("Monitoring/live_60s")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MonitoringFloor)->Name("Monitoring/floor_60s")->Iterations(1)->Unit(benchmark::kSecond);
