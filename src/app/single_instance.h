#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "settings/unique_fd.h"

class QSocketNotifier;

namespace tovel::app {

// One assistant per desktop: two would both count the games and could both
// click into the same table. The first copy on a desktop holds a lock file
// for as long as it runs and listens on a Unix-domain socket beside it; a
// later copy finds the lock taken, asks the first to come to the front and
// ends. The socket is plain POSIX under the Qt event loop: a network module
// loaded for one local line a session would cost more memory than all of it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock and the listening socket (a per-user folder);
    // `key` names the desktop, so that copies on other displays live apart.
    SingleInstance(const QString& folder, const QString& key);
    ~SingleInstance() override;

    // True when this copy is the first: it keeps the lock until destroyed and
    // calls `onShowRequested` whenever a later copy asks for the window.
    bool Claim(std::function<void()> onShowRequested);

    // For a later copy: asks the running one to show its window, waiting at
    // most `timeoutMs` for it to answer. False when it could not be reached.
    bool AskRunningToShow(int timeoutMs);

private:
    // One asking copy, until it has sent its line.
    struct Caller {
        settings::UniqueFd socket;
        QSocketNotifier* notifier = nullptr;  // owned by this object, deleted late
        std::string received;
    };

    void AcceptCallers();
    void ReadFrom(int socket);
    void HangUp(int socket);

    QString lockPath_;
    std::string socketPath_;
    QLockFile lock_;
    settings::UniqueFd listener_;
    QSocketNotifier* listening_ = nullptr;  // child of this object
    std::map<int, Caller> callers_;
    std::function<void()> onShowRequested_;
};

// The key for the desktop named by `display` ($DISPLAY, or empty): a file
// name part with only letters, digits, '-' and '_'.
QString DesktopKey(const QString& display);

}  // namespace tovel::app
