/*
 * Performs a decided action list in the game window with synthesized clicks and keys.
 * ExecuteActions tracks nesting depth around Perform, which checks its preconditions and then
 * takes the codes in order: code kClickPointAction goes to ClickPoint and lower non-negative codes
 * go to PressButton. Every wait pumps pending events, so MayAct re-reads the program state before
 * each action. The shared click counters grow on point clicks and are cleared by certain slot
 * presses. Each landed press goes to the observer, and the end of the outermost list goes to the
 * list-end observer.
 */
#include "input/action_executor.h"

#include <cstdlib>

#include "engine/status_line.h"
#include "input/mouse_input.h"

namespace tovel::input {
namespace {

constexpr std::uint32_t kAfterShiftDownMs = 50;
constexpr std::uint32_t kAfterPointClickMs = 500;
constexpr std::uint32_t kAfterMeldOrStockMs = 1000;
// Two point clicks this close horizontally count as the same target again.
constexpr std::int32_t kRepeatDistance = 8;
// Half the side of the box a point click lands in.
constexpr std::int32_t kPointBox = 3;

// Meld, middle, discard and stock presses clear every click counter in PressButton.
bool ResetsCounters(std::int32_t slot) {
    return slot == engine::slot::kMeld || slot == engine::slot::kMiddle || slot == engine::slot::kDiscard ||
           slot == engine::slot::kStock;
}

}  // namespace

ActionExecutor::ActionExecutor(platform::Desktop& desktop, const ExecutionTarget& target,
                               engine::ClickCounters& counters, const settings::ProgramState& state,
                               engine::SeededRandom& random, EventPump& pump)
    : desktop_(desktop), target_(target), counters_(counters), state_(state), random_(random), pump_(pump) {}

std::size_t ActionExecutor::ExecuteActions(const engine::ActionList& actions) {
    // A handler run by one of the waits may start a list of its own.
    ++depth_;
    const std::size_t performed = Perform(actions);
    --depth_;
    // A list started by a handler during a wait raises depth_ above one, so only the outermost
    // list reports its end.
    if (depth_ == 0 && listEnd_) listEnd_();
    return performed;
}

std::size_t ActionExecutor::Perform(const engine::ActionList& actions) {
    if (!target_.IsGameAreaKnown() || platform::IsMouseButtonDown(desktop_, false) || actions.empty()) return 0;
    std::size_t performed = 0;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::int32_t code = actions[i];
        // The first refused action ends the list, and the actions after it are skipped.
        if (!MayAct(code)) return performed;
        // Codes that are negative or above kClickPointAction are neither clicked nor counted, but
        // they still get the pause that follows.
        if (code == engine::kClickPointAction) performed += ClickPoint() ? 1 : 0;
        else if (code >= 0 && code < static_cast<std::int32_t>(engine::kClickPointAction))
            performed += PressButton(code) ? 1 : 0;
        // Pauses only between actions, never after the last one.
        if (i + 1 < actions.size()) WaitPumping(desktop_, pump_, settings::PauseUnitMs(state_.settings));
    }
    return performed;
}

bool ActionExecutor::MayAct(std::int32_t code) const {
    if (!state_.autoPlayOn) return false;
    // The game-over slot is pressed only when the settings say always play again or hint mode is
    // on.
    if (code == static_cast<std::int32_t>(engine::slot::kGameOver) && !state_.settings.alwaysPlayAgain &&
        !state_.playHintMode) {
        return false;
    }
    return target_.IsGameInForeground();
}

bool ActionExecutor::PointClickFits(Point p) const {
    // Both corners of the click box must be in the window: for (10, 10) that means (7, 7) and (13,
    // 13).
    if (p == kNoPoint || p == Point{0, 0}) return false;
    const platform::WindowId window = target_.GameWindow();
    return IsPointInWindow(desktop_, window, p.x - kPointBox, p.y - kPointBox) &&
           IsPointInWindow(desktop_, window, p.x + kPointBox, p.y + kPointBox);
}

// Shift goes down and up on the same path whether or not the click itself
// can be made, so the key is never left held.
bool ActionExecutor::ClickPoint() {
    const Point point = target_.ClickPoint();
    bool pressed = false;
    // The click is Shift-modified exactly when the engine's point equals its Shift-click point.
    const bool withShift = point == target_.ShiftClickPoint();
    if (withShift) {
        desktop_.PressKey(platform::Key::Shift);
        shiftHeld_ = true;
        WaitPumping(desktop_, pump_, kAfterShiftDownMs);
    }
    if (PointClickFits(point)) {
        // Only x is compared: if the last x was 100, a new x of 108 counts as a repeat and 109
        // does not.
        if (CountsClicks() && std::abs(static_cast<std::int64_t>(lastClickPoint_.x) - point.x) <= kRepeatDistance) {
            ++counters_.repeatClickCount;
        }
        const Rect box{point.x - kPointBox, point.y - kPointBox, point.x + kPointBox, point.y + kPointBox};
        if (ClickInRect(desktop_, random_, target_.GameWindow(), box) == ClickResult::Pressed) {
            Notify(engine::kClickPointAction, point, withShift);
            pressed = true;
        }
        lastClickPoint_ = point;
    }
    if (withShift) {
        ReleaseHeldInput();
        // Card clicks and the half-second settle apply only to Shift clicks.
        if (CountsClicks()) ++counters_.cardClickCount;
        WaitPumping(desktop_, pump_, kAfterPointClickMs);
    }
    return pressed;
}

bool ActionExecutor::PressButton(std::int32_t slot) {
    const Rect r = target_.SlotRect(static_cast<std::size_t>(slot));
    const platform::WindowId window = target_.GameWindow();
    bool pressed = false;
    if (IsPointInWindow(desktop_, window, r.left, r.top) && IsPointInWindow(desktop_, window, r.right, r.bottom)) {
        if (ClickInRect(desktop_, random_, window, r) == ClickResult::Pressed) {
            Notify(slot, {}, false);
            pressed = true;
        }
    }
    // The one-second wait follows meld and stock presses whether or not the press landed.
    if (slot == static_cast<std::int32_t>(engine::slot::kMeld) ||
        slot == static_cast<std::int32_t>(engine::slot::kStock)) {
        WaitPumping(desktop_, pump_, kAfterMeldOrStockMs);
    }
    // Counters are cleared even when the press did not land or had no room.
    if (ResetsCounters(slot)) counters_ = {};
    return pressed;
}

void ActionExecutor::ReleaseHeldInput() {
    // Repeated calls are harmless, because Shift is released only while the flag says it is held.
    if (!shiftHeld_) return;
    desktop_.ReleaseKey(platform::Key::Shift);
    shiftHeld_ = false;
}

void ActionExecutor::Notify(std::int32_t code, Point point, bool withShift) const {
    if (observer_) observer_({code, point, withShift});
}

}  // namespace tovel::input
