#include "app/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <algorithm>

namespace tovel::app {
namespace {

constexpr char kShowRequest[] = "show\n";
constexpr char kShowAnswer[] = "ok\n";
// A copy that is itself starting may take a moment to listen.
constexpr int kConnectRetryMs = 100;

}  // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& key)
    : lockPath_(QDir(folder).filePath(QStringLiteral("canasta-tovel-%1.lock").arg(key))),
      socketPath_(QDir(folder).filePath(QStringLiteral("canasta-tovel-%1.socket").arg(key))),
      lock_(lockPath_) {
    // A lock left by a copy that died is taken over at once.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
}

bool SingleInstance::Claim(std::function<void()> onShowRequested) {
    QDir().mkpath(QFileInfo(lockPath_).absolutePath());
    if (!lock_.tryLock(0)) return false;
    onShowRequested_ = std::move(onShowRequested);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a copy that died blocks listening; the lock says
    // nobody else uses it.
    QLocalServer::removeServer(socketPath_);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::Answer);
    // Without a listener a later copy still finds the lock and ends; it
    // just cannot bring this window forward.
    server_->listen(socketPath_);
    return true;
}

void SingleInstance::Answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) return;
            const bool show = socket->readLine() == kShowRequest;
            if (show && onShowRequested_) onShowRequested_();
            socket->write(show ? kShowAnswer : "?\n");
            socket->flush();
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::AskRunningToShow(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        QLocalSocket socket;
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(kConnectRetryMs)) {
            socket.write(kShowRequest);
            socket.flush();
            const int left = static_cast<int>(std::max<qint64>(1, timeoutMs - clock.elapsed()));
            while (!socket.canReadLine() && socket.waitForReadyRead(left)) {
            }
            return socket.canReadLine() && socket.readLine() == kShowAnswer;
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
