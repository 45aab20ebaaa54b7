/*
 * Runs the same play session on Windows. A console stop object takes the place of signals, and the
 * Win32 timer host and message loop take the place of Qt's. `StoppablePump` polls the stop event
 * whenever the executor pumps messages, so a stop asked for mid-wait reaches the rig there. The
 * pump has to exist before the rig, which holds it, so its callback reaches the rig through
 * `rigSeen`, set once the rig is built; a stop seen before then is ignored.
 */
#include "play_session.h"

#include <windows.h>

#include <iostream>

#include "console_stop.h"
#include "platform/open_desktop.h"
#include "play_rig.h"
#include "win32host/win32_event_pump.h"
#include "win32host/win32_timer_host.h"

namespace tovel::tools {
namespace {

// Id of the session's own supervisor timer, used by both `ArmOwn` and `KillOwn`.
constexpr UINT_PTR kSupervisorTimer = 1;

// The executor's waits run pending messages; a stop asked for meanwhile is
// taken there too, as Qt's loop takes a signal in the middle of a turn.
class StoppablePump final : public input::EventPump {
public:
    StoppablePump(const ConsoleStop& stop, std::function<void()> onStop) : stop_(stop), onStop_(std::move(onStop)) {}
    void ProcessPendingEvents() override {
        // A zero timeout only polls the stop event, so pumping never blocks here.
        if (WaitForSingleObject(stop_.Requested(), 0) == WAIT_OBJECT_0) onStop_();
        pump_.ProcessPendingEvents();
    }

private:
    const ConsoleStop& stop_;
    std::function<void()> onStop_;
    win32host::Win32EventPump pump_;
};

}  // namespace

int RunPlaySession(int&, char**, const PlayOptions& options) {
    ConsoleStop stop;
    std::string why;
    auto desktop = platform::OpenDesktop(&why);
    if (!desktop) {
        std::cerr << "tovel-play: " << why << '\n';
        return 1;
    }
    win32host::Win32TimerHost timers;
    PlayRig* rigSeen = nullptr;
    StoppablePump pump(stop, [&] {
        if (rigSeen != nullptr) rigSeen->Stop();
    });
    PlayRig rig(*desktop, timers, pump, std::cout, options, [](int code) { PostQuitMessage(code); });
    rigSeen = &rig;
    timers.SetSink(&rig.Sink());
    timers.ArmOwn(kSupervisorTimer, PlayRig::kSupervisorMs, [&] { rig.CheckProgress(); });

    rig.Start();
    // Waits on the same stop event; the value it returns is the session's exit code.
    const int code = win32host::RunMessageLoop(stop.Requested(), [&] { rig.Stop(); });
    // The supervisor timer is killed before `Finish`, so `CheckProgress` cannot run during or
    // after it.
    timers.KillOwn(kSupervisorTimer);
    rig.Finish();
    timers.SetSink(nullptr);
    std::cout.flush();
    stop.Finished();
    return code;
}

}  // namespace tovel::tools
