/*
 * Passes the URL to the desktop and ignores whether opening succeeded.
 */
#include "ui/page_opener.h"

#include <QDesktopServices>

namespace tovel::ui {

void DesktopPageOpener::Open(const QUrl& url) { QDesktopServices::openUrl(url); }

}  // namespace tovel::ui
