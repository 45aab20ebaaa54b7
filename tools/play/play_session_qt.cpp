/*
 * Runs a play session under Qt on the X display. SIGINT and SIGTERM are turned into a readable
 * file, which a socket notifier watches, so a stop arrives as an ordinary event-loop callback that
 * calls `rig.Stop()`. After the desktop opens, a `PlayRig` is built over Qt timers and an event
 * pump, and its exit callback ends `app.exec()` with the rig's code. A supervisor timer calls
 * `CheckProgress` every `kSupervisorMs`. Once the loop returns, `Finish` runs and the timer sink
 * is cleared before the rig goes out of scope.
 */
#include "play_session.h"

#include <sys/signalfd.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "app/qt_timer_host.h"
#include "platform/open_desktop.h"
#include "play_rig.h"

namespace tovel::tools {
namespace {

// A signal file for SIGINT and SIGTERM: they are blocked for the whole
// process (the engine's workers inherit the mask) and read in the event
// loop, so a stop never interrupts an action half done.
class StopSignals {
public:
    StopSignals() {
        sigemptyset(&mask_);
        sigaddset(&mask_, SIGINT);
        sigaddset(&mask_, SIGTERM);
        // The signals must be blocked before `signalfd` is opened; otherwise their default action
        // would end the process instead of queuing them for the file.
        pthread_sigmask(SIG_BLOCK, &mask_, nullptr);
        fd_ = signalfd(-1, &mask_, SFD_NONBLOCK | SFD_CLOEXEC);
    }
    ~StopSignals() {
        if (fd_ >= 0) close(fd_);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int Fd() const { return fd_; }
    void Drain() const {
        signalfd_siginfo info;
        // A single notifier activation can stand for several queued signals. The nonblocking read
        // returns less than a full record once none are left, which ends the loop.
        while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        }
    }

private:
    sigset_t mask_;
    int fd_ = -1;
};

}  // namespace

int RunPlaySession(int& argc, char** argv, const PlayOptions& options) {
    // Declared first, so it is destroyed last, after the notifier that watches its file
    // descriptor.
    StopSignals stopSignals;
    std::string why;
    auto desktop = platform::OpenDesktop(&why);
    if (!desktop) {
        std::cerr << "tovel-play: " << why << '\n';
        return 1;
    }
    QCoreApplication app(argc, argv);
    app::QtTimerHost timers;
    app::QtEventPump pump;
    // The exit callback ends `app.exec()`, and the code the rig passes to it becomes `code` below.
    PlayRig rig(*desktop, timers, pump, std::cout, options, [](int code) { QCoreApplication::exit(code); });
    timers.SetSink(&rig.Sink());

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { rig.CheckProgress(); });
    watch.start(PlayRig::kSupervisorMs);
    QSocketNotifier stopNotice(stopSignals.Fd(), QSocketNotifier::Read);
    QObject::connect(&stopNotice, &QSocketNotifier::activated, [&] {
        stopSignals.Drain();
        rig.Stop();
    });

    rig.Start();
    const int code = app.exec();
    // The timer sink is cleared only after `Finish`, so timers still reach the rig while it
    // finishes.
    rig.Finish();
    timers.SetSink(nullptr);
    return code;
}

}  // namespace tovel::tools
