#pragma once

#include <set>

#include "play/timer_host.h"
#include "win32host/message_window.h"

namespace tovel::win32host {

// The play cycle's timers as window timers (SetTimer) of a message-only
// window, by their own ids. Windows delivers WM_TIMER through the thread's
// message loop, also inside the event pump while a handler waits, one at a
// time: a timer that is late fires once, not once per missed interval.
// Extra timers of the caller's own (a supervisor's tick) share the window
// with ids outside the play cycle's.
class Win32TimerHost final : public play::TimerHost {
public:
    Win32TimerHost();

    void SetSink(play::TimerSink* sink) { sink_ = sink; }
    void Arm(play::TimerId id, std::uint32_t intervalMs) override;
    void Kill(play::TimerId id) override;

    // A timer of the caller's own, `id` below 100 so that it never meets
    // one of the cycle's; `onExpiry` runs on every expiry until killed.
    void ArmOwn(UINT_PTR id, std::uint32_t intervalMs, std::function<void()> onExpiry);
    void KillOwn(UINT_PTR id);

private:
    bool OnMessage(UINT message, WPARAM wParam);

    play::TimerSink* sink_ = nullptr;
    std::set<UINT_PTR> armed_;
    std::function<void()> ownExpiry_[100];
    MessageWindow window_;
};

}  // namespace tovel::win32host
