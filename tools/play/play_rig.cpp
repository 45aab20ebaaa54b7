/*
 * Wires the headless player: the constructor builds the assistant with the console view, a
 * conflict reporter that quits with 1 and stderr alerts, then hooks the action printer and point
 * sources into the view. CheckProgress works in two phases: before the start it waits for a
 * settled game area or a timeout. After the start it quits on the game limit, on auto-play going
 * off, or on the game window vanishing. Each exit goes through quit_.
 */
#include "play_rig.h"

#include <ctime>
#include <iostream>
#include <string>

#include "settings/program_paths.h"
#include "settings/settings_store.h"

namespace tovel::tools {
namespace {

// Options only ever switch settings on or override them; the INI's values stand for anything not
// given. --play-to-win selects playstyle 2.
settings::Settings SettingsFor(const PlayOptions& options) {
    settings::Settings s = settings::LoadSettings(settings::SettingsFilePath());
    if (options.speed) s.playSpeed = *options.speed;
    if (options.natural) s.naturalCanasta = true;
    if (options.playToWin) s.playstyle = 2;
    if (options.hintOnly) s.alwaysHint = true;
    return s;
}

// The note the console view printed says the same at more length.
constexpr char kOutOfReach[] =
    "a browser runs as a native Wayland client, out of the assistant's reach: "
    "start it under XWayland (chromium --ozone-platform=x11)";

}  // namespace

void PlayRig::ConflictExit::ReportConflict() {
    std::cerr << "tovel-play: Tovel conflict: another tool is resizing the browser window\n";
    quit_(1);
}

void PlayRig::StderrAlerts::ShowAlert(std::string_view text, std::string_view caption) {
    std::cerr << "tovel-play: " << caption << ": " << text << '\n';
}

// Members initialise in declaration order, so quit_ exists before conflicts_ keeps a reference to
// it and view_ exists before the assistant receives it. The seed is the current time in seconds.
PlayRig::PlayRig(platform::Desktop& desktop, play::TimerHost& timers, input::EventPump& pump, std::ostream& out,
                 const PlayOptions& options, QuitLoop quit)
    : desktop_(desktop),
      options_(options),
      quit_(std::move(quit)),
      view_(out, options.hintOnly),
      conflicts_(quit_),
      assistant_({desktop, timers, pump, view_, conflicts_, alerts_, clock_}, SettingsFor(options),
                 static_cast<std::uint32_t>(std::time(nullptr))),
      startTick_(desktop.TickCount()) {
    // The observer and point lambdas keep `this` and references into assistant_, which is why the
    // rig cannot be copied.
    assistant_.Executor().SetObserver(view_.ActionPrinter(assistant_.Counters()));
    view_.SetPointSource([this] { return assistant_.Engine().ClickPoint(); },
                         [this] { return assistant_.Engine().ShiftClickPoint(); });
}

void PlayRig::CheckProgress() {
    auto& controller = assistant_.Controller();
    const auto& state = assistant_.State();
    if (!started_) {
        // As a person would: once the reader has had the browser in front
        // for its settling time (zoom reset, page sized, the lobby's page
        // placed), not in the middle of that.
        if (assistant_.Screen().IsGameAreaKnown() && !assistant_.Screen().GameWindowSettling()) {
            if (!options_.hintOnly) controller.OnAutoPlay();
            // In hint mode the start counts as soon as the game area settles. Otherwise it counts
            // only once auto-play has really switched on, and it is retried on every check until
            // then.
            started_ = options_.hintOnly || state.autoPlayOn;
        }
        // Unsigned tick subtraction stays correct across wrap-around. Example: the default 60 s
        // gives a limit of 60000 ms.
        if (!started_ && desktop_.TickCount() - startTick_ >= options_.findTimeoutSeconds * 1000u) {
            Fail("no game window found within " + std::to_string(options_.findTimeoutSeconds) + " s" +
                 (desktop_.BrowserOutOfReach() ? std::string("; ") + kOutOfReach : std::string()));
        }
        return;
    }
    if (options_.games > 0 && controller.GamesCount() >= options_.games) {
        // Auto-play is switched off before quitting, as in Stop.
        if (state.autoPlayOn) controller.OnAutoPlay();
        quit_(0);
        return;
    }
    if (!options_.hintOnly && !state.autoPlayOn) {
        if (!assistant_.Screen().IsGameWindowKnown()) Fail("the game window is gone");
        else quit_(0);  // stopped by the user's hand or the play-time limit
    }
}

void PlayRig::Stop() {
    if (assistant_.State().autoPlayOn) assistant_.Controller().OnAutoPlay();
    quit_(0);
}

void PlayRig::Fail(const std::string& why) {
    std::cerr << "tovel-play: " << why << '\n';
    quit_(1);
}

}  // namespace tovel::tools
