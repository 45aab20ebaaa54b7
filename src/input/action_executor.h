#pragma once

#include <cstddef>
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

    // Performs `actions` in order and answers how many of them reached the
    // game with a press: fewer than listed when auto-play went off, the
    // window left the front or a click had no room in the window; none while
    // the user holds the primary button or the game area is unknown.
    std::size_t ExecuteActions(const engine::ActionList& actions);
    // True from the start of ExecuteActions until it returns, Shift
    // released: the window defers anything modal meanwhile, since the
    // waits in between run its pending events.
    bool Performing() const { return depth_ > 0; }
    // Told each time the outermost list has ended (each click releases its
    // own Shift).
    void SetListEndObserver(std::function<void()> observer) { listEnd_ = std::move(observer); }

    // The engine's point of the last point click actually made; (-1, -1) before.
    Point LastClickPoint() const { return lastClickPoint_; }
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

    // Releases Shift if an action in progress holds it: for a program that
    // ends from inside an event the executor's wait was running.
    void ReleaseHeldInput();

private:
    bool MayAct(std::int32_t code) const;
    std::size_t Perform(const engine::ActionList& actions);
    // Each answers whether its press reached the game.
    bool ClickPoint();
    bool PressButton(std::int32_t slot);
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
    std::function<void()> listEnd_;
    bool shiftHeld_ = false;
    int depth_ = 0;
};

}  // namespace tovel::input
