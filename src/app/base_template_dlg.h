#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSystemTrayIcon>

#include "ui_rules/view_trace.h"
#include "engine/engine_alerts.h"
#include "engine/engine_clock.h"
#include "input/event_pump.h"
#include "platform/desktop.h"
#include "play/assistant.h"
#include "play/play_view.h"
#include "play/timer_host.h"
#include "settings/settings.h"
#include "screen/game_screen.h"
#include "ui_rules/bug_report.h"
#include "ui_rules/main_window_host.h"
#include "ui_rules/command_gate.h"
#include "ui_rules/game_hint_source.h"
#include "ui_rules/page_commands.h"
#include "ui_rules/page_opener.h"
#include "ui/skin_dialog.h"
#include "ui/sound_player.h"
#include "ui/tovel_display.h"
#include "ui/user_guide_window.h"

namespace tovel::app {

using MainDialogHost = ui::MainDialogHost;

// The program's one window: the skinned dialog with the hint display and
// the four play buttons, hosting the play cycle. It owns the assistant (the
// screen reader, the engine and the cycle), so they live exactly as long as
// the window. The settings are read from `host.iniFile` at construction.
//
// The timer host's sink is the caller's to set to Assistant().Controller()
// before Initialise(); Initialise() arms the heartbeat.
class CBaseTemplateDlg final : public ui::CSkinDialog,
                               public play::PlayView,
                               public screen::ConflictReporter,
                               public engine::EngineAlerts {
    Q_OBJECT

public:
    explicit CBaseTemplateDlg(const MainDialogHost& host, QWidget* parent = nullptr);
    // Lets go of any key or button the executor still holds. The engine,
    // destroyed with the assistant after this, joins its worker (see ~Engine).
    ~CBaseTemplateDlg() override;

    // The start-up sequence, once, before the window is shown. `dpiSum` is
    // the screen's horizontal plus vertical logical pixels per inch.
    void Initialise(int dpiSum);

    play::Assistant& Assistant() { return assistant_; }
    ui::TovelDisplay& Display() { return display_; }
    // Asked at each use: a panel with a notification area may come or go
    // while the program runs, and hiding without one loses the window.
    bool TrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }

    // Button 1006: collapse or expand by exactly 232 pixels.
    void OnCollapse();
    // A menu item by its id (ui_rules/menu_model.h), from the window's menu
    // or the tray's; ids no menu has are ignored. While an action list is
    // being performed it waits until the list has ended (ui::CommandGate).
    void OnMenuCommand(int id);
    // The options dialog, modal, on the settings the user chose last; after
    // OK the new choice is saved and applied, and the window's top-most
    // state follows it.
    void OnProgramOptions();
    // Help > Submit a bug report: shows where the game area was found, then
    // the report window, modal; the heartbeat pauses while it is open.
    void OnSendReport();
    // Back from the tray: the window restored, the tray icon removed.
    void RestoreFromTray();
    // Restored from the tray or the task bar, raised and given the focus: a
    // second start of the program asked for it.
    void BringToFront();
    // Help > Instructions and Help > Website: the user guide in a window of
    // its own, or a message saying it was not found.
    void ShowUserGuide();
    // The guide's window once it was shown; null before.
    ui::UserGuideWindow* UserGuide() const { return guide_; }

    // PlayView. The skin's own SetSkinText stays reachable for QString.
    using ui::CSkinDialog::SetSkinText;
    void SetSkinText(play::SkinField field, std::string_view text) override;
    void ShowAutoPlayState(bool on) override;
    void SetScreenFlags(const engine::StatusLine& statusLine) override;
    void SetHint(const engine::ActionList& actions) override;
    void ShowNotice(play::Notice notice) override;
    void HideToTray() override;
    bool IsBugReportOpen() const override;
    bool IsOnAutoPlayButton(Point screen) const override;

    // Another tool resizes the same browser window: tell the user and end.
    void ReportConflict() override;
    // The engine's guard against a bad random index.
    void ShowAlert(std::string_view text, std::string_view caption) override;

protected:
    void changeEvent(QEvent* event) override;
    // The menu bar's menus (Options, Rooms, Help) also open where the window
    // is right-clicked, which is quicker on a window this small.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void RunMenuCommand(int id);
    void ApplyAlwaysOnTop();
    void PlayStartSound();
    void PlaceControls(int dpiSum);
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);

    MainDialogHost host_;
    // The settings as the user chose them, read at start and replaced by
    // each OK in the options; the play cycle runs on a copy it may change.
    settings::Settings userSettings_;
    play::Assistant assistant_;
    ui::CommandGate commands_;
    ui::GameHintSource hintSource_;
    ui::TovelDisplay display_;
    QSystemTrayIcon tray_;
    QMenu trayMenu_;
    QMenuBar mainMenu_;  // Options, Rooms, Help
    engine::StatusLine lastStatus_;
    engine::ActionList lastHint_;
    play::Notice notice_ = play::Notice::kNone;
    bool bugReportOpen_ = false;
    QPointer<ui::UserGuideWindow> guide_;  // a child: Qt deletes it with the window
};

}  // namespace tovel::app
