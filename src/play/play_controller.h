#pragma once

#include <cstdint>
#include <optional>

#include "engine/engine.h"
#include "input/action_executor.h"
#include "platform/desktop.h"
#include "play/play_view.h"
#include "play/timer_host.h"
#include "screen/game_screen.h"
#include "settings/program_state.h"

namespace tovel::play {

// Turns timers and the three play buttons into the cycle read table →
// decide → act. It has no loop and no thread of its own: every step runs in
// a timer or button handler on the user-interface thread. It decides only
// when to read, whether to act or to show, and when to stop; the engine
// decides what to play.
class PlayController final : public TimerSink {
public:
    PlayController(platform::Desktop& desktop, screen::GameScreen& screen, engine::Engine& engine,
                   input::ActionExecutor& executor, settings::ProgramState& state, TimerHost& timers, PlayView& view);

    // The start-up share of the cycle: ready for a move, the statistics
    // texts, and the heartbeat and clock-enable timers armed.
    void Start();
    // Hands the loaded settings to the reader and the engine; a save since
    // the last call makes the engine think afresh.
    void ApplySettings();

    // The three play buttons.
    void OnAutoPlay();
    void OnPlayHint();
    void OnShowHint();
    // The window was minimised: with minimise-to-tray on, it goes to the
    // tray 100 ms later.
    void OnMinimized();

    void OnTimer(TimerId id) override;

    // What the cycle counted and holds.
    std::int32_t GamesCount() const { return gamesCount_; }
    std::int32_t WinsCount() const { return winsCount_; }
    bool ReadyForMove() const { return readyForMove_; }
    bool ClockEnabled() const { return clockEnabled_; }

private:
    void Heartbeat();
    void MonitorStep();
    void AutoPlayStep();
    void PlayStep();
    void FinishPlayWait();
    void FinishHintWait();
    void HoldToStop();
    void ForegroundWatchdog();
    void UpdateStatistics(const engine::StatusLine& statusLine);
    void StartPlayTimeLimit();
    void ShowClock();
    void SwitchAutoPlay(bool on);
    void ShowReading(const engine::StatusLine& statusLine);
    void UpdateNotice();
    // What the view is shown goes through here, so that the notice knows it.
    void ShowFlags(const engine::StatusLine& statusLine);
    std::uint32_t PauseUnit() const { return settings::PauseUnitMs(state_.settings); }
    std::uint32_t Now() { return desktop_.TickCount(); }

    platform::Desktop& desktop_;
    screen::GameScreen& screen_;
    engine::Engine& engine_;
    input::ActionExecutor& executor_;
    settings::ProgramState& state_;
    TimerHost& timers_;
    PlayView& view_;

    bool readyForMove_ = true;
    bool clockEnabled_ = false;
    std::uint32_t playStartTick_ = 0;
    std::uint32_t hintStartTick_ = 0;

    std::int32_t gamesCount_ = 0;
    std::int32_t winsCount_ = 0;
    bool inGame_ = true;

    Point holdAnchor_;
    std::uint32_t holdStartTick_ = 0;
    bool holdClockStarted_ = false;
    bool foregroundPending_ = false;
    // What the view was last told; the first heartbeat always tells it.
    std::optional<Notice> notice_;
    std::optional<Notice> candidate_;  // what the last look found
    engine::StatusLine lastReading_;
};

}  // namespace tovel::play
