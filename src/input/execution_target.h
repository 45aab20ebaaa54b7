#pragma once

#include <cstddef>

#include "engine/engine.h"
#include "geometry/geometry.h"
#include "platform/desktop.h"
#include "screen/game_screen.h"

namespace tovel::input {

// What the executor needs to know of the game and of the decision when it
// acts: where the game window and its button slots are, and which point the
// engine chose. Read afresh before every action, since pending events run
// between actions.
class ExecutionTarget {
public:
    virtual ~ExecutionTarget() = default;
    virtual platform::WindowId GameWindow() const = 0;
    // The window and its game area (anchor) are located.
    virtual bool IsGameAreaKnown() const = 0;
    // The area is known and the game window is the foreground window.
    virtual bool IsGameInForeground() const = 0;
    // Slot rectangle k (0..16), window coordinates, inclusive.
    virtual Rect SlotRect(std::size_t slot) const = 0;
    // The engine's point click, and the point that is clicked with Shift;
    // (-1, -1) for none.
    virtual Point ClickPoint() const = 0;
    virtual Point ShiftClickPoint() const = 0;
};

// The program's target: the screen reader's window and slots, the engine's
// click points.
class GameExecutionTarget final : public ExecutionTarget {
public:
    GameExecutionTarget(const screen::GameScreen& screen, const engine::Engine& engine)
        : screen_(screen), engine_(engine) {}

    platform::WindowId GameWindow() const override { return screen_.GameWindow(); }
    bool IsGameAreaKnown() const override { return screen_.IsGameAreaKnown(); }
    bool IsGameInForeground() const override { return screen_.IsGameInForeground(); }
    Rect SlotRect(std::size_t slot) const override { return screen_.Slots().at(slot); }
    Point ClickPoint() const override { return engine_.ClickPoint(); }
    Point ShiftClickPoint() const override { return engine_.ShiftClickPoint(); }

private:
    const screen::GameScreen& screen_;
    const engine::Engine& engine_;
};

}  // namespace tovel::input
