/*
 * Connects a tray icon, its context menu and the main window. Icon activations and menu choices
 * arrive through Qt signals. Restore and a double click bring the window back and hide the icon.
 * Every other command goes to the owner's handler, and Exit hides the icon first.
 */
#include "ui/tray_icon.h"

#include <QWidget>
#include <utility>

#include "ui/menu_builder.h"

namespace tovel::ui {

TrayIcon::TrayIcon(const QIcon& icon, QWidget& window, CommandHandler onCommand, QObject* parent)
    : QObject(parent), window_(window), onCommand_(std::move(onCommand)), icon_(icon) {
    icon_.setToolTip(kTrayTip);
    // The lambda captures this. It is safe only because menu_ and icon_ are members and are
    // destroyed with this object.
    FillMenu(menu_, TrayMenu(), [this](int id) { HandleMenuItem(id); });
    icon_.setContextMenu(&menu_);
    connect(&icon_, &QSystemTrayIcon::activated, this, &TrayIcon::HandleActivation);
}

TrayIcon::~TrayIcon() { icon_.hide(); }

bool TrayIcon::Show() {
    if (!Available()) return false;
    icon_.show();
    return true;
}

void TrayIcon::Hide() { icon_.hide(); }

void TrayIcon::HandleActivation(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) Restore(true);
}

void TrayIcon::HandleMenuItem(int id) {
    const auto command = CommandForId(id);
    if (!command) return;
    if (*command == Command::Restore) {
        // Restoring from the menu does not raise or activate the window; only a double click does.
        Restore(false);
        return;
    }
    // Exit closes the main window; the icon goes with this object, or now
    // if the owner keeps it longer.
    if (*command == Command::Exit) Hide();
    // An id with no command has already returned above. An empty handler drops the command
    // silently.
    if (onCommand_) onCommand_(*command);
}

void TrayIcon::Restore(bool bringToFront) {
    window_.showNormal();
    Hide();
    if (bringToFront) {
        window_.raise();
        window_.activateWindow();
    }
}

}  // namespace tovel::ui
