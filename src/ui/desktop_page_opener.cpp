/*
 * Hands the address to the desktop as a strictly parsed URL and does not check whether it opened.
 */
#include "ui/desktop_page_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace tovel::ui {

void DesktopPageOpener::Open(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

}  // namespace tovel::ui
