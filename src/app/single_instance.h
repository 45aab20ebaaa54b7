#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace tovel::app {

// One assistant per desktop: two would both count the games and could both
// click into the same table. The first copy on a desktop holds a lock file
// for as long as it runs and listens beside it; a later copy finds the
// lock taken, asks the first to come to the front and ends.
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
    void Answer();

    QString lockPath_;
    QString socketPath_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> onShowRequested_;
};

// The key for the desktop named by `display` ($DISPLAY, or empty): a file
// name part with only letters, digits, '-' and '_'.
QString DesktopKey(const QString& display);

}  // namespace tovel::app
