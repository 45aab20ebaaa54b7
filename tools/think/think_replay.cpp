#include "think_replay.h"

#include <condition_variable>
#include <ctime>
#include <mutex>
#include <thread>

#include "engine/engine.h"
#include "engine/meld_planner.h"

namespace tovel::tools {
namespace {

using nlohmann::ordered_json;

// A virtual clock that holds back the worker, and only the worker: its
// first question (the seconds that seed its draws) is answered once the first
// decision has returned, so that decision always sees the worker running, as
// it would on a busy machine, and the replay does not depend on thread
// timing. The replaying thread itself draws from the same seconds (a wild
// card dropped onto a meld) and is answered at once: holding it would wait
// for a release only it can give.
class HeldWorkerClock final : public engine::EngineClock {
public:
    HeldWorkerClock(std::uint32_t ticks, std::uint32_t seconds) : clock_(ticks, seconds) {}
    std::uint32_t TickCount() const override { return clock_.TickCount(); }
    std::uint32_t Seconds() const override {
        if (std::this_thread::get_id() != replayThread_) {
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return release_; });
        }
        return clock_.Seconds();
    }
    void ReleaseWorker() {
        {
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
    }
    void Advance(std::uint32_t milliseconds) { clock_.Advance(milliseconds); }

private:
    engine::ManualEngineClock clock_;
    const std::thread::id replayThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    bool release_ = false;
};

ordered_json ToJson(Point p) { return ordered_json::array({p.x, p.y}); }

ordered_json ToJson(const engine::ActionList& actions) {
    ordered_json list = ordered_json::array();
    for (std::int32_t code : actions) list.push_back(code);
    return list;
}

ordered_json ToJson(const engine::MeldPlans& plans) {
    ordered_json list = ordered_json::array();
    for (const auto& plan : plans) list.push_back(plan);
    return list;
}

}  // namespace

ordered_json ReplayThink(const ThinkRequest& request) {
    const auto seconds = request.seed.value_or(static_cast<std::uint32_t>(std::time(nullptr)));
    HeldWorkerClock clock(1000, seconds);
    engine::SilentAlerts alerts;

    engine::SeededRandom planRandom(seconds);
    const engine::TableReading& reading = request.reading;
    const auto plans = engine::PlanMelds(
        {reading.hand, reading.meldRanks, reading.naturalCanastaSeen, request.naturalCanastaSetting}, planRandom);

    engine::Engine engine(reading, request.counters, clock, alerts);
    engine.SetNaturalCanasta(request.naturalCanastaSetting);
    engine.SetPlaystyle(request.playstyle);
    engine.SetToWinIdeas(request.ideas);
    const engine::ActionList first = engine.Decide(reading.statusLine);
    clock.ReleaseWorker();
    while (engine.Thinking()) std::this_thread::yield();
    clock.Advance(250);
    const engine::ActionList second = engine.Decide(reading.statusLine);

    ordered_json out;
    out["plans"] = ToJson(plans);
    out["first"] = ToJson(first);
    out["actions"] = ToJson(second);
    out["clickPoint"] = ToJson(engine.ClickPoint());
    out["shiftClickPoint"] = ToJson(engine.ShiftClickPoint());
    return out;
}

}  // namespace tovel::tools
