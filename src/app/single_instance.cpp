#include "app/single_instance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <string>

#include "app/local_socket.h"

namespace tovel::app {
namespace {

constexpr char kShowRequest[] = "show\n";
constexpr char kShowAnswer[] = "ok\n";
// A copy that is itself starting may take a moment to listen.
constexpr int kConnectRetryMs = 100;
// Requests are a word and a newline; a caller sending more is not ours.
constexpr std::size_t kLongestRequest = 64;

}  // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key)
    : lockPath_(QDir(folder).filePath(QStringLiteral("canasta-tovel-%1.lock").arg(key))),
      socketPath_(QFile::encodeName(QDir(folder).filePath(QStringLiteral("canasta-tovel-%1.socket").arg(key))).toStdString()),
      lock_(lockPath_) {
    // A lock left by a copy that died is taken over at once.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (listener_) ::unlink(socketPath_.c_str());
}

bool SingleInstance::Claim(std::function<void()> onShowRequested) {
    QDir().mkpath(QFileInfo(lockPath_).absolutePath());
    if (!lock_.tryLock(0)) return false;
    onShowRequested_ = std::move(onShowRequested);
    // Without a listener a later copy still finds the lock and ends; it
    // just cannot bring this window forward.
    listener_ = ListenLocal(socketPath_);
    if (listener_) {
        listening_ = new QSocketNotifier(listener_.Get(), QSocketNotifier::Read, this);
        connect(listening_, &QSocketNotifier::activated, this, &SingleInstance::AcceptCallers);
    }
    return true;
}

void SingleInstance::AcceptCallers() {
    while (settings::UniqueFd socket = AcceptLocal(listener_)) {
        const int fd = socket.Get();
        auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        callers_[fd] = Caller{std::move(socket), notifier, {}};
        connect(notifier, &QSocketNotifier::activated, this, [this, fd] { ReadFrom(fd); });
    }
}

void SingleInstance::ReadFrom(int socket) {
    const auto found = callers_.find(socket);
    if (found == callers_.end()) return;
    Caller& caller = found->second;
    char buffer[kLongestRequest];
    const ssize_t got = ::recv(socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (got <= 0) return HangUp(socket);
    caller.received.append(buffer, static_cast<std::size_t>(got));
    const auto newline = caller.received.find('\n');
    if (newline == std::string::npos) {
        if (caller.received.size() >= kLongestRequest) HangUp(socket);
        return;
    }
    const bool show = caller.received.compare(0, newline + 1, kShowRequest) == 0;
    if (show && onShowRequested_) onShowRequested_();
    const char* answer = show ? kShowAnswer : "?\n";
    // A few bytes into an empty socket buffer: the send does not block.
    (void)::send(socket, answer, std::char_traits<char>::length(answer), MSG_DONTWAIT | MSG_NOSIGNAL);
    HangUp(socket);
}

void SingleInstance::HangUp(int socket) {
    const auto found = callers_.find(socket);
    if (found == callers_.end()) return;
    // The notifier may be the one whose signal is being delivered.
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    callers_.erase(found);
}

bool SingleInstance::AskRunningToShow(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (const settings::UniqueFd connection = ConnectLocal(socketPath_)) {
            const auto left = std::chrono::milliseconds(std::max<qint64>(1, timeoutMs - clock.elapsed()));
            return ExchangeLine(connection, kShowRequest, left) == kShowAnswer;
        }
        QThread::msleep(kConnectRetryMs);
    }
    return false;
}

QString DesktopKey(const QString& display) {
    QString key = display.isEmpty() ? QStringLiteral("default") : display;
    for (QChar& c : key) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
    }
    return key;
}

}  // namespace tovel::app
