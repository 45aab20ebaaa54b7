#include "win32host/win32_timer_host.h"

namespace tovel::win32host {

Win32TimerHost::Win32TimerHost()
    : window_([this](UINT message, WPARAM wParam, LPARAM) { return OnMessage(message, wParam); }) {}

void Win32TimerHost::Arm(play::TimerId id, std::uint32_t intervalMs) {
    const auto timer = static_cast<UINT_PTR>(id);
    // SetTimer on an existing id replaces it, which restarts its interval.
    if (SetTimer(window_.Handle(), timer, intervalMs, nullptr) != 0) armed_.insert(timer);
}

void Win32TimerHost::Kill(play::TimerId id) {
    const auto timer = static_cast<UINT_PTR>(id);
    if (armed_.erase(timer) > 0) KillTimer(window_.Handle(), timer);
}

void Win32TimerHost::ArmOwn(UINT_PTR id, std::uint32_t intervalMs, std::function<void()> onExpiry) {
    if (id == 0 || id >= std::size(ownExpiry_)) return;
    ownExpiry_[id] = std::move(onExpiry);
    SetTimer(window_.Handle(), id, intervalMs, nullptr);
}

void Win32TimerHost::KillOwn(UINT_PTR id) {
    if (id == 0 || id >= std::size(ownExpiry_)) return;
    KillTimer(window_.Handle(), id);
    ownExpiry_[id] = nullptr;
}

bool Win32TimerHost::OnMessage(UINT message, WPARAM wParam) {
    if (message != WM_TIMER) return false;
    const auto timer = static_cast<UINT_PTR>(wParam);
    if (timer < std::size(ownExpiry_)) {
        // Copied: the handler may kill its own timer.
        if (const std::function<void()> expiry = ownExpiry_[timer]) expiry();
        return true;
    }
    // A WM_TIMER already queued when the timer was killed is dropped.
    if (armed_.count(timer) > 0 && sink_ != nullptr) sink_->OnTimer(static_cast<play::TimerId>(timer));
    return true;
}

}  // namespace tovel::win32host
