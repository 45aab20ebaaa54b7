#include "ui/page_commands.h"

namespace tovel::ui {

bool ShowsUserGuide(Command command) { return command == Command::Instructions || command == Command::Website; }

bool OpenPageFor(Command command, const PageTargets& targets, PageOpener& opener) {
    if (command != Command::WebCanasta) return false;
    const QUrl url(QString::fromStdString(targets.gameAddress), QUrl::StrictMode);
    // Only web pages: an address from the settings file must not start
    // some other program through a scheme handler.
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
        return false;
    opener.Open(url);
    return true;
}

}  // namespace tovel::ui
