#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/engine_alerts.h"
#include "engine/engine_clock.h"
#include "engine/seeded_random.h"
#include "engine/table_reading.h"
#include "input/action_executor.h"
#include "input/event_pump.h"
#include "input/execution_target.h"
#include "platform/desktop.h"
#include "play/play_controller.h"
#include "play/play_view.h"
#include "play/timer_host.h"
#include "screen/game_screen.h"
#include "settings/program_state.h"

namespace tovel::play {

// What the user interface hands the assistant: the desktop it plays on, the
// timers and event pump of its event loop, and how to show things.
struct AssistantHost {
    platform::Desktop& desktop;
    TimerHost& timers;
    input::EventPump& pump;
    PlayView& view;
    screen::ConflictReporter& conflicts;
    engine::EngineAlerts& alerts;
    const engine::EngineClock& clock;
};

// Everything the program owns to play, wired together in one place: the
// shared reading and counters, the program state, the screen reader, the
// engine, the executor and the play cycle. The window and the headless
// player both build one; tests build one on a fake desktop.
class Assistant {
public:
    // `randomSeed` seeds the executor's draws (the program passes the time).
    Assistant(const AssistantHost& host, const settings::Settings& settings, std::uint32_t randomSeed);
    Assistant(const Assistant&) = delete;
    Assistant& operator=(const Assistant&) = delete;

    // Starts the cycle with the settings given at construction.
    void Start();
    // New settings (after the options dialog's OK): the engine thinks afresh.
    void ReplaceSettings(const settings::Settings& settings);

    settings::ProgramState& State() { return state_; }
    const settings::ProgramState& State() const { return state_; }
    PlayController& Controller() { return controller_; }
    input::ActionExecutor& Executor() { return executor_; }
    screen::GameScreen& Screen() { return screen_; }
    engine::Engine& Engine() { return engine_; }
    const engine::TableReading& Reading() const { return reading_; }
    const engine::ClickCounters& Counters() const { return counters_; }

private:
    engine::TableReading reading_;
    engine::ClickCounters counters_;
    settings::ProgramState state_;
    engine::SeededRandom random_;
    screen::GameScreen screen_;
    engine::Engine engine_;
    input::GameExecutionTarget target_;
    input::ActionExecutor executor_;
    PlayController controller_;
};

}  // namespace tovel::play
