/*
 * Each timer id gets one QTimer, made on first arming. Arming again restarts it with the new
 * interval, and killing stops it without deleting it.
 */
#include "app/qt_timer_host.h"

#include <QCoreApplication>

namespace tovel::app {

void QtTimerHost::Arm(play::TimerId id, std::uint32_t intervalMs) {
    auto& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        // The sink is read at each timeout, so clearing it silences ticks still queued.
        QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
            if (sink_ != nullptr) sink_->OnTimer(id);
        });
    }
    timer->start(static_cast<int>(intervalMs));
}

void QtTimerHost::Kill(play::TimerId id) {
    if (const auto it = timers_.find(id); it != timers_.end()) it->second->stop();
}

void QtEventPump::ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace tovel::app
