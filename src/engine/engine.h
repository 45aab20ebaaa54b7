#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>

#include "engine/action_list.h"
#include "engine/click_target.h"
#include "engine/engine_alerts.h"
#include "engine/engine_clock.h"
#include "engine/playstyle.h"
#include "engine/seeded_random.h"
#include "engine/table_reading.h"
#include "engine/to_win_player.h"

namespace tovel::engine {

// A point shared between the user-interface thread and the worker. Kept as
// one 64-bit word so that every compiler makes it lock-free without a
// library call (a pair of 32-bit fields is only 4-byte aligned).
class SharedPoint {
public:
    explicit SharedPoint(Point p) : bits_(Pack(p)) {}
    Point load() const { return Unpack(bits_.load()); }
    void store(Point p) { bits_.store(Pack(p)); }

private:
    static std::uint64_t Pack(Point p) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) | static_cast<std::uint32_t>(p.y);
    }
    static Point Unpack(std::uint64_t bits) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)),
                static_cast<std::int32_t>(static_cast<std::uint32_t>(bits))};
    }
    std::atomic<std::uint64_t> bits_;
};

// Point clicks that keep landing without effect: the engine then presses
// whatever the game offers instead of clicking on.
bool ClicksStalled(const ClickCounters& counters);

// Turns one scan into the next thing to do. Decide answers at once; choosing a
// card runs on a worker thread, after which the caller polls Thinking() and
// then acts on ClickPoint().
//
// Threading: Decide, RandomIndex and the setters are called on one thread (the
// user-interface thread), which also owns the TableReading and ClickCounters
// passed in. The worker works on copies taken when it starts and hands its
// result back through `thinking` (released by the worker after its last write,
// acquired here). At most one worker exists; the destructor waits for it.
class Engine {
public:
    Engine(const TableReading& reading, const ClickCounters& counters, const EngineClock& clock, EngineAlerts& alerts);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    // Joins a worker still thinking. The wait is bounded by the think
    // itself: a fixed number of passes over copies of one hand and pile,
    // with no lock, sleep or I/O (engine_bench measures a decision).
    virtual ~Engine();

    ActionList Decide(const StatusLine& statusLine);

    // An index in 0..n-1 for 1 <= n <= 30000, re-seeded from the clock's
    // seconds on every call and mirrored on every other call, so two calls
    // within one second still differ. Outside that range the user is alerted.
    std::int32_t RandomIndex(std::int32_t n);

    // The "naturalcanasta" setting, and the notice that settings were saved
    // (which forces a fresh think on the next decision).
    void SetNaturalCanasta(bool on) { naturalCanasta_ = on; }
    void MarkSettingsChanged() { settingsChanged_ = true; }

    // The way of playing; the original rules unless told otherwise. The
    // ideas mask turns single ideas of the stronger play off, for measuring.
    void SetPlaystyle(Playstyle style) { playstyle_ = style; }
    void SetToWinIdeas(std::uint32_t ideas) { ideas_ = ideas; }

    bool Thinking() const { return thinking_.load(std::memory_order_acquire); }
    Point ClickPoint() const { return clickPoint_.load(); }
    Point ShiftClickPoint() const { return shiftClickPoint_.load(); }
    std::uint32_t ThinkStartTick() const { return thinkStartTick_.load(); }

private:
    std::optional<ActionList> AnswerInterrupt(const StatusLine& given);
    std::optional<ActionList> DropWildsOnMeld();
    std::optional<ActionList> BreakStall();
    std::optional<ActionList> PutSingleWildOnMeld(const StatusLine& given);
    std::optional<ActionList> BreakRepeatedClicks();
    std::optional<ActionList> PressChosenButton();
    std::optional<ActionList> PressOfferedButton();
    bool ScreenChanged();
    void StartThinking();
    void WorkerMain(ThinkInputs inputs, TableExtras extras, Playstyle style, std::uint32_t ideas);
    void ResetClickPoints();

    const TableReading& reading_;
    const ClickCounters& counters_;
    const EngineClock& clock_;
    EngineAlerts& alerts_;

    StatusLine workStatus_;
    CardVector workHand_;
    std::optional<StatusLine> prevStatus_;  // nullopt is the "empty text" that always differs
    CardVector prevHand_;
    std::int32_t thoughtDiscardRank_ = 0;
    bool settingsChanged_ = false;
    bool naturalCanasta_ = false;
    bool randomMirror_ = false;
    Playstyle playstyle_ = Playstyle::AsSpecified;
    std::uint32_t ideas_ = idea::kAll;
    bool handEnded_ = false;  // a hand's or game's end was on screen since the last think
    SeededRandom random_;  // the user-interface thread's draws

    // Shared with the worker.
    std::atomic<bool> thinking_{false};
    std::atomic<std::uint32_t> thinkStartTick_{0};
    SharedPoint clickPoint_{kNoPoint};
    SharedPoint shiftClickPoint_{kNoPoint};
    std::atomic<std::int32_t> chosenButton_{-1};
    ToWinPlayer toWin_;  // used by the worker only
    std::thread worker_;
};

}  // namespace tovel::engine
