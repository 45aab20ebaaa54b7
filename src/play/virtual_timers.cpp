/*
 * Runs timers and scripted actions in virtual time on the desktop's tick count. Arm and Post give
 * each event a due tick and an order number from one shared counter. FireOne picks the earliest
 * due event, and on a tie the one set up first; ProcessPendingEvents and RunUntil call it until
 * nothing is due. Between rounds, RunUntil sleeps the desktop forward to the next due tick,
 * running the before-advance hook first, while SyncClock tells the after-advance hook each new
 * tick. Due ticks are compared by wrapped difference, so ordering holds across a tick-count
 * wraparound.
 */
#include "play/virtual_timers.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace tovel::play {

VirtualTimers::VirtualTimers(platform::Desktop& desktop) : desktop_(desktop) {}

void VirtualTimers::Arm(TimerId id, std::uint32_t intervalMs) {
    // Re-arming replaces the entry, so the interval restarts from now and the timer takes a fresh,
    // later order for ties.
    timers_[id] = Timer{intervalMs, Now() + intervalMs, nextOrder_++};
}

void VirtualTimers::Kill(TimerId id) { timers_.erase(id); }

void VirtualTimers::Post(std::uint32_t tick, std::function<void()> action) {
    posted_.push_back({tick, nextOrder_++, std::move(action)});
}

bool VirtualTimers::Earlier(std::uint32_t due, std::uint64_t order, std::uint32_t otherDue,
                            std::uint64_t otherOrder) {
    // The unsigned difference read as signed orders ticks across a wrap: due 5 against 0xFFFFFFF0
    // gives 21, so 5 counts as the later tick.
    const auto ahead = static_cast<std::int32_t>(due - otherDue);
    return ahead < 0 || (ahead == 0 && order < otherOrder);
}

std::optional<std::size_t> VirtualTimers::NextPosted() const {
    std::optional<std::size_t> next;
    for (std::size_t i = 0; i < posted_.size(); ++i) {
        const Posted& p = posted_[i];
        if (!IsDue(p.due)) continue;
        if (!next || Earlier(p.due, p.order, posted_[*next].due, posted_[*next].order)) next = i;
    }
    return next;
}

std::map<TimerId, VirtualTimers::Timer>::iterator VirtualTimers::NextTimer() {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        const Timer& t = it->second;
        if (!IsDue(t.due)) continue;
        if (next == timers_.end() || Earlier(t.due, t.order, next->second.due, next->second.order)) next = it;
    }
    return next;
}

bool VirtualTimers::FireOne() {
    // A handler that ran before may have slept: the hook hears of it before
    // the next one runs.
    SyncClock();
    const std::optional<std::size_t> post = NextPosted();
    const auto timer = sink_ != nullptr ? NextTimer() : timers_.end();
    const bool timerFirst =
        timer != timers_.end() &&
        (!post || Earlier(timer->second.due, timer->second.order, posted_[*post].due, posted_[*post].order));
    if (timerFirst) {
        // A repeating timer's next expiry counts from now, as window timers do.
        timer->second.due = Now() + timer->second.interval;
        sink_->OnTimer(timer->first);
        return true;
    }
    if (!post) return false;
    // The action is moved out and erased before it runs, so an action that posts again only
    // appends to the vector and does not disturb the entry being run.
    auto action = std::move(posted_[*post].action);
    posted_.erase(posted_.begin() + static_cast<std::ptrdiff_t>(*post));
    action();
    return true;
}

void VirtualTimers::SyncClock() {
    const std::uint32_t now = Now();
    // Only a changed tick reaches the hook, so repeated calls within one tick tell it once.
    if (now == lastSynced_) return;
    lastSynced_ = now;
    if (afterAdvance_) afterAdvance_(now);
}

void VirtualTimers::ProcessPendingEvents() {
    SyncClock();
    while (FireOne()) {
    }
}

std::uint32_t VirtualTimers::UntilNextEvent(std::uint32_t cap) const {
    std::uint32_t wait = cap;
    const auto consider = [&](std::uint32_t due) {
        // An event already due counts as a wait of 0 rather than a negative one.
        const auto ahead = static_cast<std::int32_t>(due - Now());
        wait = std::min(wait, ahead <= 0 ? 0u : static_cast<std::uint32_t>(ahead));
    };
    for (const auto& [id, timer] : timers_) consider(timer.due);
    for (const Posted& p : posted_) consider(p.due);
    return wait;
}

void VirtualTimers::Advance(std::uint32_t milliseconds) {
    if (beforeAdvance_) beforeAdvance_();
    desktop_.Sleep(milliseconds);
    SyncClock();
}

void VirtualTimers::RunFor(std::uint32_t milliseconds) {
    RunUntil([] { return false; }, milliseconds);
}

bool VirtualTimers::RunUntil(const std::function<bool()>& done, std::uint32_t limitMs) {
    const std::uint32_t start = Now();
    for (;;) {
        SyncClock();
        while (FireOne()) {
            if (done()) return true;
        }
        if (done()) return true;
        // Unsigned subtraction keeps the elapsed time right even if the tick count wrapped since
        // start.
        const std::uint32_t elapsed = Now() - start;
        if (elapsed >= limitMs) return false;
        // The floor of 1 ms keeps time moving when a due timer cannot fire because no sink is set,
        // so the limit is still reached. Example: limit 100, elapsed 40, next event due in 25
        // gives an advance of 25.
        Advance(std::max(1u, UntilNextEvent(limitMs - elapsed)));
    }
}

}  // namespace tovel::play
