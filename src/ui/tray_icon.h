#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>

#include "ui_rules/menu_model.h"

class QWidget;

namespace tovel::ui {

inline constexpr char kTrayTip[] = "Canasta Tovel";

// The notification-area icon that stands in for the main window while it
// is minimised to the tray. A double click, or "Restore" in its menu,
// brings the window back and removes the icon; the other menu items are
// handed to `onCommand`. `window` must outlive the tray icon. The icon is
// removed when this object goes.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    using CommandHandler = std::function<void(Command)>;

    TrayIcon(const QIcon& icon, QWidget& window, CommandHandler onCommand, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop has a notification area; without one the caller
    // minimises the window normally instead.
    static bool Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

    // Shows the icon. False, showing nothing, when there is no notification area.
    bool Show();
    void Hide();
    bool IsShown() const { return icon_.isVisible(); }

    // What a click on the icon does: a double click restores the window
    // and brings it to the front; anything else does nothing (the menu
    // opens by itself on a right click).
    void HandleActivation(QSystemTrayIcon::ActivationReason reason);

    // What a chosen menu item does.
    void HandleMenuItem(int id);

    QMenu& Menu() { return menu_; }
    QString ToolTip() const { return icon_.toolTip(); }

private:
    void Restore(bool bringToFront);

    QWidget& window_;
    CommandHandler onCommand_;
    QMenu menu_;
    QSystemTrayIcon icon_;
};

}  // namespace tovel::ui
