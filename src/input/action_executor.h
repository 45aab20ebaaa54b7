#pragma once

#include <cstdint>
#include <functional>

#include "engine/action_list.h"
#include "engine/seeded_random.h"
#include "engine/table_reading.h"
#include "input/event_pump.h"
#include "input/execution_target.h"
#include "platform/desktop.h"
#include "settings/program_state.h"

namespace tovel::input {

// One click the executor actually made, for whoever wants to show it.
struct PerformedAction {
    std::int32_t code = 0;  // the action code: a slot 0..15, or 16 for a point click
    Point point;            // point clicks: the engine's point, window coordinates
    bool withShift = false;
};

// Performs a decided action list in the game window with synthesized input.
// Before every action it checks that auto-play is still on and the game
// window still in front; it does nothing while the user holds the primary
// button. Every button press lands inside the game window's outer
// rectangle. Runs on the user-interface thread; its long waits run the
// program's pending events, so a handler may switch auto-play off meanwhile.
class ActionExecutor {
public:
    using Observer = std::function<void(const PerformedAction&)>;

    ActionExecutor(platform::Desktop& desktop, const ExecutionTarget& target, engine::ClickCounters& counters,
                   const settings::ProgramState& state, engine::SeededRandom& random, EventPump& pump);

    // Always true: the play cycle keeps it as its ready flag.
    bool ExecuteActions(const engine::ActionList& actions);

    // The engine's point of the last point click actually made; (-1, -1) before.
    Point LastClickPoint() const { return lastClickPoint_; }
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // Releases Shift if an action in progress holds it: for a program that
    // ends from inside an event the executor's wait was running.
    void ReleaseHeldInput();

private:
    bool MayAct(std::int32_t code) const;
    void ClickPoint();
    void PressButton(std::int32_t slot);
    bool PointClickFits(Point p) const;
    void Notify(std::int32_t code, Point point, bool withShift) const;
    bool CountsClicks() const { return state_.autoPlayOn && !state_.playHintMode; }

    platform::Desktop& desktop_;
    const ExecutionTarget& target_;
    engine::ClickCounters& counters_;
    const settings::ProgramState& state_;
    engine::SeededRandom& random_;
    EventPump& pump_;
    Point lastClickPoint_ = kNoPoint;
    Observer observer_;
    bool shiftHeld_ = false;
};

}  // namespace tovel::input
