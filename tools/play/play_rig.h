#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>

#include "console_view.h"
#include "engine/engine_alerts.h"
#include "engine/engine_clock.h"
#include "input/event_pump.h"
#include "platform/desktop.h"
#include "play/assistant.h"
#include "play/timer_host.h"
#include "play_options.h"
#include "screen/game_screen.h"

namespace tovel::tools {

// Ends the program's event loop with an exit code; the loop is Qt's on
// Linux and Win32's on Windows, the rules for when to end are the same.
using QuitLoop = std::function<void(int code)>;

// The headless player's objects, whatever event loop drives them: the
// assistant with the console for its view, and the supervisor that switches
// auto-play on once the game shows and ends the loop when the work is done.
// The loop owner delivers the timers to Sink(), calls CheckProgress every
// kSupervisorMs, Stop on a stop request, and Finish after the loop ended.
class PlayRig {
public:
    static constexpr int kSupervisorMs = 100;

    PlayRig(platform::Desktop& desktop, play::TimerHost& timers, input::EventPump& pump, std::ostream& out,
            const PlayOptions& options, QuitLoop quit);
    PlayRig(const PlayRig&) = delete;
    PlayRig& operator=(const PlayRig&) = delete;

    play::TimerSink& Sink() { return assistant_.Controller(); }
    void Start() { assistant_.Start(); }
    void CheckProgress();
    // A stop asked for from outside (Ctrl+C, SIGTERM, the console closing):
    // auto-play off, then the loop ends with 0.
    void Stop();
    // Leaves Shift and the mouse buttons released, whatever was held.
    void Finish() { assistant_.Executor().ReleaseHeldInput(); }

private:
    class ConflictExit final : public screen::ConflictReporter {
    public:
        explicit ConflictExit(const QuitLoop& quit) : quit_(quit) {}
        void ReportConflict() override;

    private:
        const QuitLoop& quit_;
    };
    class StderrAlerts final : public engine::EngineAlerts {
    public:
        void ShowAlert(std::string_view text, std::string_view caption) override;
    };

    void Fail(const std::string& why);

    platform::Desktop& desktop_;
    const PlayOptions& options_;
    QuitLoop quit_;
    ConsoleView view_;
    ConflictExit conflicts_;
    StderrAlerts alerts_;
    engine::SystemEngineClock clock_;
    play::Assistant assistant_;
    std::uint32_t startTick_;
    bool started_ = false;
};

}  // namespace tovel::tools
