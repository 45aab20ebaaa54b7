#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/action_list.h"
#include "engine/seeded_random.h"
#include "engine/table_reading.h"
#include "input/action_executor.h"
#include "input/event_pump.h"
#include "input/execution_target.h"
#include "platform/fake_desktop.h"
#include "settings/program_state.h"

namespace tovel::input::testing {

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

// What the executor knows of the game, as the test sets it: a window of the
// fake desktop, the slot rectangles and the engine's points. In front when
// the desktop says so, unless the test overrides that.
class FakeTarget final : public ExecutionTarget {
public:
    explicit FakeTarget(platform::FakeDesktop& desktop) : desktop_(desktop) { slots.fill(Rect{0, 10, 0, 10}); }

    platform::WindowId GameWindow() const override { return window; }
    bool IsGameAreaKnown() const override { return window != platform::kNoWindow && areaKnown; }
    bool IsGameInForeground() const override {
        return IsGameAreaKnown() && foreground.value_or(desktop_.ForegroundWindow() == window);
    }
    Rect SlotRect(std::size_t slot) const override { return slots.at(slot); }
    Point ClickPoint() const override { return click; }
    Point ShiftClickPoint() const override { return shift; }

    platform::WindowId window = platform::kNoWindow;
    bool areaKnown = true;
    std::optional<bool> foreground;
    std::array<Rect, 17> slots{};
    Point click = kNoPoint;
    Point shift = kNoPoint;

private:
    platform::FakeDesktop& desktop_;
};

// The program's pending events, as a test scripts them: whatever `onPump`
// does happens inside the executor's waits.
class ScriptedPump final : public EventPump {
public:
    void ProcessPendingEvents() override {
        ++calls;
        if (onPump) onPump();
    }
    std::function<void()> onPump;
    int calls = 0;
};

inline const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Move: return "move";
        case Kind::ButtonDown: return "down";
        case Kind::ButtonUp: return "up";
        case Kind::KeyDown: return "key-down";
        case Kind::KeyUp: return "key-up";
    }
    return "?";
}

// "move(105,57)@+0 down@+150 ..." with each tick relative to `start`.
inline std::string Describe(const std::vector<InputEvent>& events, std::uint32_t start) {
    std::ostringstream out;
    for (const InputEvent& e : events) {
        out << KindName(e.kind);
        if (e.kind == Kind::Move) out << '(' << e.position.x << ',' << e.position.y << ')';
        if ((e.kind == Kind::ButtonDown || e.kind == Kind::ButtonUp) && e.button == platform::MouseButton::Right) {
            out << "[right]";
        }
        out << "@+" << (e.tick - start) << ' ';
    }
    return out.str();
}

inline std::vector<InputEvent> OfKinds(const std::vector<InputEvent>& events, std::initializer_list<Kind> kinds) {
    std::vector<InputEvent> out;
    for (const InputEvent& e : events) {
        for (Kind k : kinds) {
            if (e.kind == k) out.push_back(e);
        }
    }
    return out;
}

inline std::vector<InputEvent> Presses(const platform::FakeDesktop& desktop) {
    return OfKinds(desktop.Events(), {Kind::ButtonDown, Kind::ButtonUp});
}

// Slot rectangles of a table whose anchor is at (300, 500) of the window.
inline constexpr Rect kDialogSlot{100, 400, 195, 426};
inline constexpr Rect kContinueSlot{330, 440, 610, 566};
inline constexpr Rect kMeldSlot{492, 488, 546, 513};
inline constexpr Rect kMiddleSlot{571, 490, 640, 512};
inline constexpr Rect kDiscardSlot{666, 488, 717, 512};
inline constexpr Rect kStockSlot{454, 222, 509, 256};
inline constexpr Point kCard{300, 200};

// An executor on a fake desktop whose game window is 800 × 600 at (100, 50),
// in front, with auto-play on at the default speed (602 ms pause unit), the
// table's slots and a point click on kCard without Shift.
struct ExecutorRig {
    static constexpr Rect kWindowRect{100, 50, 899, 649};
    static constexpr Point kRestPoint{1000, 900};  // the user's cursor, off the window
    static constexpr std::uint32_t kStartTick = 5000;

    ExecutorRig() {
        platform::FakeWindow w;
        w.className = "Chromium";
        w.title = "Canasta";
        w.outer = kWindowRect;
        window = desktop.AddWindow(w);
        desktop.SetForeground(window);
        target.window = window;
        target.slots[1] = kDialogSlot;
        target.slots[7] = kContinueSlot;
        target.slots[8] = kMeldSlot;
        target.slots[9] = kMiddleSlot;
        target.slots[10] = kDiscardSlot;
        target.slots[11] = kStockSlot;
        target.click = kCard;
        state.autoPlayOn = true;
        desktop.MoveCursor(kRestPoint);
        desktop.ClearEvents();
        desktop.SetTick(kStartTick);
    }
    ExecutorRig(const ExecutorRig&) = delete;
    ExecutorRig& operator=(const ExecutorRig&) = delete;

    // Runs the list; returns what ExecuteActions answered.
    std::size_t Execute(std::initializer_list<std::int32_t> codes) {
        engine::ActionList list;
        for (std::int32_t c : codes) list.push_back(c);
        return executor.ExecuteActions(list);
    }
    std::uint32_t Elapsed() { return desktop.TickCount() - kStartTick; }
    std::string Timeline() const { return Describe(desktop.Events(), kStartTick); }
    std::vector<InputEvent> Presses() const { return testing::Presses(desktop); }
    // A press position in window coordinates.
    static Point InWindow(const InputEvent& e) { return {e.position.x - kWindowRect.left, e.position.y - kWindowRect.top}; }

    platform::FakeDesktop desktop{Size{1280, 1024}};
    platform::WindowId window = platform::kNoWindow;
    FakeTarget target{desktop};
    engine::ClickCounters counters;
    settings::ProgramState state;
    engine::SeededRandom random{7};
    ScriptedPump pump;
    ActionExecutor executor{desktop, target, counters, state, random, pump};
};

class ExecutorFixture : public ::testing::Test, public ExecutorRig {};

}  // namespace tovel::input::testing
