#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/engine_alerts.h"
#include "engine/engine_clock.h"
#include "input/event_pump.h"
#include "platform/desktop.h"
#include "play/assistant.h"
#include "play/play_view.h"
#include "play/timer_host.h"
#include "screen/game_screen.h"
#include "settings/settings.h"
#include "ui_rules/command_gate.h"
#include "ui_rules/game_hint_source.h"
#include "ui_rules/main_window_host.h"
#include "ui_rules/page_commands.h"
#include "ui_rules/page_opener.h"
#include "ui_rules/report_gathering.h"
#include "ui_rules/sound_player.h"
#include "ui_rules/view_trace.h"
#include "win32app/skin_dialog.h"
#include "win32app/tovel_display.h"
#include "win32app/tray_icon.h"

namespace tovel::win32app {

using MainDialogHost = ui::MainDialogHost;

// The program's one window on Windows: the skinned dialog with the hint
// display and the four play buttons, hosting the play cycle. It owns the
// assistant (screen reader, engine, cycle), so they live exactly as long as
// the window. The timer host's sink is the caller's to set to
// Assistant().Controller() before RunModal(); the dialog's start arms the
// heartbeat.
class CBaseTemplateDlg final : public CSkinDialog,
                               public play::PlayView,
                               public screen::ConflictReporter,
                               public engine::EngineAlerts {
public:
    // `dpiSum` is the screen's horizontal plus vertical logical pixels per
    // inch; 192 at the standard scale.
    explicit CBaseTemplateDlg(const MainDialogHost& host, int dpiSum = 192);
    // Lets go of any key or button the executor still holds. The engine,
    // destroyed with the assistant after this, joins its worker (see ~Engine).
    ~CBaseTemplateDlg() override;

    play::Assistant& Assistant() { return assistant_; }
    TovelDisplay& Display() { return display_; }

    void OnCollapse();
    // A menu item by its id, from the menu bar or the tray's menu. While an
    // action list is being performed it waits until the list has ended
    // (ui::CommandGate).
    void OnMenuCommand(int id);
    void OnProgramOptions();
    void OnSendReport();
    void RestoreFromTray();
    void BringToFront();

    // PlayView.
    void SetSkinText(play::SkinField field, std::string_view text) override;
    void ShowAutoPlayState(bool on) override;
    void SetScreenFlags(const engine::StatusLine& statusLine) override;
    void SetHint(const engine::ActionList& actions) override;
    void ShowNotice(play::Notice notice) override;
    void HideToTray() override;
    bool IsBugReportOpen() const override { return bugReportOpen_; }
    bool IsOnAutoPlayButton(Point screen) const override;

    void ReportConflict() override;
    void ShowAlert(std::string_view text, std::string_view caption) override;

    // The message another start of the program sends to bring this one forward.
    static UINT BringToFrontMessage();

protected:
    void OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void RunMenuCommand(int id);
    void BuildMenuBar();
    void PlaceControls();
    void SetClientSize(int width, int height);
    void ApplyAlwaysOnTop();
    void PlayStartSound();
    void ShowTrayMenu();
    void ShowUserGuide();

    MainDialogHost host_;
    int dpiSum_;
    // The settings as the user chose them; the play cycle runs on a copy it
    // may change (a play-time limit that runs out), which is never saved.
    settings::Settings userSettings_;
    play::Assistant assistant_;
    ui::CommandGate commands_;
    ui::GameHintSource hintSource_;
    TovelDisplay display_;
    TrayIcon tray_;
    ui::ShownState shown_;
    bool bugReportOpen_ = false;
};

}  // namespace tovel::win32app
