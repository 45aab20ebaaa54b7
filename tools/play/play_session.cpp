/*
 * Runs tovel-play on Linux under a Qt event loop. SIGINT and SIGTERM are blocked and read through
 * a signalfd, and the X display is opened. The assistant is built with the console view. A 100 ms
 * timer drives the Supervisor, and a socket notifier on the signal file calls its Stop. After the
 * loop ends, held input is released and the timer host is detached from the controller.
 */
#include "play_session.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <iostream>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "app/qt_timer_host.h"
#include "console_view.h"
#include "engine/engine_clock.h"
#include "platform/x11_desktop.h"
#include "play/assistant.h"
#include "settings/settings_store.h"

namespace tovel::tools {
namespace {

constexpr int kSupervisorMs = 100;

// A signal file for SIGINT and SIGTERM: they are blocked for the whole
// process (the engine's workers inherit the mask) and read in the event
// loop, so a stop never interrupts an action half done.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&mask_);
        sigaddset(&mask_, SIGINT);
        sigaddset(&mask_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &mask_, nullptr);
        // Non-blocking, so Drain's read loop ends when no signal is left. If signalfd fails, fd_
        // stays negative and the destructor skips close.
        fd_ = signalfd(-1, &mask_, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    ~StopSignals() {
        if (fd_ >= 0) close(fd_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int Fd() const { return fd_; }
    // Reads every pending signal so the notifier does not fire again for them; several Ctrl+C
    // presses in a row become one Stop.
    void Drain() const {
        signalfd_siginfo info;
        while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
    }

private:
    sigset_t mask_;
    int fd_ = -1;
};

class ConflictExit final : public screen::ConflictReporter {
public:
    void ReportConflict() override {
        std::cerr << "tovel-play: Tovel conflict: another tool is resizing the browser window\n";
        QCoreApplication::exit(1);
    }
};

class StderrAlerts final : public engine::EngineAlerts {
public:
    void ShowAlert(std::string_view text, std::string_view caption) override {
        std::cerr << "tovel-play: " << caption << ": " << text << '\n';
    }
};

settings::Settings SettingsFor(const PlayOptions& options) {
    settings::Settings s = settings::LoadSettings(settings::SettingsFilePath());
    if (options.speed) s.playSpeed = *options.speed;
    if (options.natural) s.naturalCanasta = true;
    if (options.hintOnly) s.alwaysHint = true;
    return s;
}

// Watches the session from outside the play cycle: switches auto-play on
// once the game shows, and ends the program when the work is done.
class Supervisor {
public:
    Supervisor(play::Assistant& assistant, platform::Desktop& desktop, const PlayOptions& options)
        : assistant_(assistant), desktop_(desktop), options_(options), startTick_(desktop.TickCount()) {}

    // Before the start it waits for a settled game area or the --wait timeout. After the start it
    // exits with 0 at the game limit or when auto-play goes off, and with 1 when the game window
    // is gone.
    void Check() {
        auto& controller = assistant_.Controller();
        const auto& state = assistant_.State();
        if (!started_) {
            // As a person would: once the reader has had the browser in
            // front for its settling time (zoom reset, page sized, the
            // lobby's page placed), not in the middle of that.
            if (assistant_.Screen().IsGameAreaKnown() && !assistant_.Screen().GameWindowSettling()) {
                if (!options_.hintOnly) controller.OnAutoPlay();
                started_ = options_.hintOnly || state.autoPlayOn;
            }
            // Example: --wait 30 fails once 30000 ms have passed since the Supervisor was built;
            // unsigned subtraction copes with tick wrap-around.
            if (!started_ && desktop_.TickCount() - startTick_ >= options_.findTimeoutSeconds * 1000u) {
                Fail("no game window found within " + std::to_string(options_.findTimeoutSeconds) + " s");
            }
            return;
        }
        if (options_.games > 0 && controller.GamesCount() >= options_.games) {
            if (state.autoPlayOn) controller.OnAutoPlay();
            QCoreApplication::exit(0);
            return;
        }
        if (!options_.hintOnly && !state.autoPlayOn) {
            if (!assistant_.Screen().IsGameWindowKnown()) Fail("the game window is gone");
            else QCoreApplication::exit(0);  // stopped by the user's hand or the play-time limit
        }
    }

    // Switches auto-play off, if it is on, before ending the loop with 0.
    void Stop() {
        if (assistant_.State().autoPlayOn) assistant_.Controller().OnAutoPlay();
        QCoreApplication::exit(0);
    }

private:
    static void Fail(const std::string& why) {
        std::cerr << "tovel-play: " << why << '\n';
        QCoreApplication::exit(1);
    }

    play::Assistant& assistant_;
    platform::Desktop& desktop_;
    const PlayOptions& options_;
    std::uint32_t startTick_;
    bool started_ = false;
};

}  // namespace

// StopSignals comes first, so the mask is in place before Qt or the assistant start any thread.
// argc is taken by reference because QCoreApplication keeps using it. Objects are destroyed in
// reverse order, so the notifier, timer and Supervisor go before the assistant, and the assistant
// goes before the view, timers and desktop it uses.
int RunPlaySession(int& argc, char** argv, const PlayOptions& options) {
    StopSignals stopSignals;
    auto desktop = platform::X11Desktop::Open();
    if (!desktop) {
        std::cerr << "tovel-play: cannot open the X display (is DISPLAY set?)\n";
        return 1;
    }
    QCoreApplication app(argc, argv);
    app::QtTimerHost timers;
    app::QtEventPump pump;
    ConsoleView view(std::cout, options.hintOnly);
    ConflictExit conflicts;
    StderrAlerts alerts;
    engine::SystemEngineClock clock;
    play::Assistant assistant({*desktop, timers, pump, view, conflicts, alerts, clock}, SettingsFor(options),
                              static_cast<std::uint32_t>(std::time(nullptr)));
    // Timer expiries reach the controller only from here on.
    timers.SetSink(&assistant.Controller());
    assistant.Executor().SetObserver(view.ActionPrinter(assistant.Counters()));
    view.SetPointSource([&] { return assistant.Engine().ClickPoint(); },
                        [&] { return assistant.Engine().ShiftClickPoint(); });

    Supervisor supervisor(assistant, *desktop, options);
    QTimer watch;
    // Every 100 ms the Supervisor decides whether to start, keep going or end the loop.
    QObject::connect(&watch, &QTimer::timeout, [&] { supervisor.Check(); });
    watch.start(kSupervisorMs);
    QSocketNotifier stopNotice(stopSignals.Fd(), QSocketNotifier::Read);
    // A stop signal is handled inside the loop, between actions, never during one.
    QObject::connect(&stopNotice, &QSocketNotifier::activated, [&] {
        stopSignals.Drain();
        supervisor.Stop();
    });

    assistant.Start();
    const int code = app.exec();
    // Runs after exec returns, so Shift and the buttons are let go whatever exit path ended the
    // loop.
    assistant.Executor().ReleaseHeldInput();
    // The timer host outlives the assistant, because it was declared earlier. Clearing the sink
    // keeps it from pointing at a controller about to be destroyed.
    timers.SetSink(nullptr);
    return code;
}

}  // namespace tovel::tools
