/*
 * The program's main window, a skin dialog holding the user's settings, the play assistant, a menu
 * command queue and the hint display. The assistant is built over the host's desktop, timers, pump
 * and clock, and is given the window itself three times to write back skin text, hints, status and
 * notices. Every menu choice, from the bar, the tray or the context menu, goes to
 * commands_.Submit. The queue hands it back to RunMenuCommand from a zero-delay timer. Initialise
 * must run once before the first show.
 */
#include "app/base_template_dlg.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include "ui_rules/main_dialog_layout.h"
#include "ui/qt_geometry.h"
#include "app/skin_resources.h"
#include "settings/program_paths.h"
#include "settings/settings_store.h"
#include "settings/sound_file.h"
#include "settings/utf8_path.h"
#include "ui_rules/menu_routing.h"
#include "ui_rules/report_gathering.h"
#include "ui_rules/user_guide_path.h"
#include "ui/about_box.h"
#include "ui/bug_report_window.h"
#include "ui/menu_builder.h"
#include "ui_rules/menu_model.h"
#include "ui/program_options.h"

namespace tovel::app {
namespace {

constexpr const char* kCaption = "Canasta Tovel 4.6 - Web version";

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Each initialiser needs the members before it in this list already built: settings before the
// assistant, the assistant before the queue and hint source, the hint source before the display.
// The class must declare them in that order.
CBaseTemplateDlg::CBaseTemplateDlg(const MainDialogHost& host, QWidget* parent)
    : ui::CSkinDialog(LoadSkinPictures(), parent),
      host_(host),
      userSettings_(settings::LoadSettings(host.iniFile)),
      assistant_(play::AssistantHost{host.desktop, host.timers, host.pump, *this, *this, *this, host.clock},
                 userSettings_, host.randomSeed),
      commands_(
          assistant_.Executor(), [this](int id) { RunMenuCommand(id); },
          [this] { QTimer::singleShot(0, this, [this] { commands_.Flush(); }); }),
      hintSource_(assistant_.Screen(), assistant_.Reading(), assistant_.Engine(), assistant_.State().settings),
      display_(hintSource_, LoadSkinImage("156_background.png"), LoadSkinImage("158_arrow.png"), &ClientArea()) {
    assistant_.Executor().SetListEndObserver([this] { commands_.ListEnded(); });
    setWindowTitle(QString::fromLatin1(kCaption));
    // Caption, system menu and minimise box; no maximise box, no help.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    connect(&ShowHintButton(), &QPushButton::clicked, this, [this] { assistant_.Controller().OnShowHint(); });
    connect(&PlayHintButton(), &QPushButton::clicked, this, [this] { assistant_.Controller().OnPlayHint(); });
    connect(&AutoPlayButton(), &QPushButton::clicked, this, [this] { assistant_.Controller().OnAutoPlay(); });
    connect(&CollapseButton(), &QPushButton::clicked, this, [this] { OnCollapse(); });
    connect(&tray_, &QSystemTrayIcon::activated, this, &CBaseTemplateDlg::OnTrayActivated);
    ui::FillMenu(trayMenu_, ui::TrayMenu(), [this](int id) { OnMenuCommand(id); });
    tray_.setContextMenu(&trayMenu_);
    // Each top-level menu becomes one submenu of the bar; its items, like the tray's, all go
    // through OnMenuCommand.
    for (const ui::Menu& m : ui::MainMenu()) {
        QMenu* sub = mainMenu_.addMenu(QString::fromStdString(m.title));
        ui::FillMenu(*sub, m.items, [this](int id) { OnMenuCommand(id); });
    }
    SetMenuBar(&mainMenu_);
}

// The tray icon is hidden first, then any input the executor still holds is released.
CBaseTemplateDlg::~CBaseTemplateDlg() {
    tray_.hide();
    assistant_.Executor().ReleaseHeldInput();
}

// Order matters: the flags are set before the window is shown, and the assistant starts only after
// the controls are placed.
void CBaseTemplateDlg::Initialise(int dpiSum) {
    const QIcon icon = LoadAppIcon();
    setWindowIcon(icon);
    tray_.setIcon(icon);
    tray_.setToolTip(QString::fromLatin1(kCaption));
    ApplyAlwaysOnTop();
    PlayStartSound();
    PlaceControls(dpiSum);
    // Ready for a move, "Games: 0" and "Wins: 0", heartbeat and clock enable.
    assistant_.Start();
}

// Skips the change when the flag already matches, so a window that needs no change is never hidden
// by it.
void CBaseTemplateDlg::ApplyAlwaysOnTop() {
    // Changing a window's flags hides it: Initialise runs before the first
    // show, the options dialog's OK shows the window again.
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == assistant_.State().settings.alwaysOnTop) return;
    setWindowFlag(Qt::WindowStaysOnTopHint, assistant_.State().settings.alwaysOnTop);
}

// Plays nothing when the option is off or no file is named; the name is resolved by FindSoundFile
// against the program folder as UTF-8.
void CBaseTemplateDlg::PlayStartSound() {
    const settings::Settings& s = assistant_.State().settings;
    if (!s.playSoundOnStart || s.soundFile.empty()) return;
    host_.sound.Play(settings::FindSoundFile(settings::Utf8FromPath(settings::ProgramFolder()), s.soundFile));
}

// Buttons go to fixed layout points; display and client size take their high-resolution values
// only when HighResolutionSize asks to resize for dpiSum.
void CBaseTemplateDlg::PlaceControls(int dpiSum) {
    const QSize button(ui::layout::kButtonSize.width, ui::layout::kButtonSize.height);
    ShowHintButton().setGeometry(QRect(QPoint(ui::layout::kShowHint.x, ui::layout::kShowHint.y), button));
    PlayHintButton().setGeometry(QRect(QPoint(ui::layout::kPlayHint.x, ui::layout::kPlayHint.y), button));
    AutoPlayButton().setGeometry(QRect(QPoint(ui::layout::kAutoPlay.x, ui::layout::kAutoPlay.y), button));
    CollapseButton().setGeometry(QRect(QPoint(ui::layout::kCollapse.x, ui::layout::kCollapse.y), button));
    display_.setGeometry(ui::ToQRect(ui::layout::kDisplayStandard));
    QSize client(ui::layout::kBackgroundSize.width, ui::layout::kBackgroundSize.height);
    const ui::HighResSize highRes = ui::HighResolutionSize(dpiSum);
    if (highRes.resize) {
        display_.setGeometry(ui::ToQRect(ui::layout::kDisplayHighRes));
        client = QSize(highRes.size.width, highRes.size.height);
    }
    // The user never resizes the window; only Collapse/Expand does.
    SetClientSize(client);
}

// ToggleCollapse computes one step from the expanded state and whether auto-play is on. The step's
// buttonDy moves all four buttons, and heightDelta changes the client height. It also sets Show
// Hint's enabled state and the button text that follows.
void CBaseTemplateDlg::OnCollapse() {
    const ui::CollapseStep step = ui::ToggleCollapse(IsExpanded(), assistant_.State().autoPlayOn);
    SetCollapsedOffset(ui::layout::kCollapseStep);
    display_.setVisible(step.displayVisible);
    for (ui::CBitmapBtn* b : {&AutoPlayButton(), &ShowHintButton(), &PlayHintButton(), &CollapseButton()}) {
        b->move(b->pos() + QPoint(0, step.buttonDy));
    }
    SetClientSize(ClientSize() + QSize(0, step.heightDelta));
    ShowHintButton().setEnabled(step.showHintEnabled);
    CollapseButton().setText(step.expandedAfter ? tr("Collapse") : tr("Expand"));
    ShowExpandedState(step.expandedAfter);
}

// Traces only when the skin dialog reports the text as written and the host has a trace.
void CBaseTemplateDlg::SetSkinText(play::SkinField field, std::string_view text) {
    const int index = play::FieldIndex(field);
    if (ui::CSkinDialog::SetSkinText(index, FromView(text)) && host_.trace) host_.trace->SkinTextWritten(index, text);
}

void CBaseTemplateDlg::ShowAutoPlayState(bool on) {
    ui::CSkinDialog::ShowAutoPlayState(on);
    if (host_.trace) host_.trace->AutoPlayShown(on);
}

// This and the next two setters keep a copy of what they show, because the bug report sends
// lastStatus_, lastHint_ and notice_.
void CBaseTemplateDlg::SetScreenFlags(const engine::StatusLine& statusLine) {
    lastStatus_ = statusLine;
    display_.SetScreenFlags(statusLine);
}

void CBaseTemplateDlg::SetHint(const engine::ActionList& actions) {
    lastHint_ = actions;
    display_.SetHint(actions);
}

void CBaseTemplateDlg::ShowNotice(play::Notice notice) {
    notice_ = notice;
    display_.ShowNotice(notice);
}

void CBaseTemplateDlg::HideToTray() {
    // Without a notification area the window would vanish with no way back;
    // it stays minimised on the task bar instead.
    if (!TrayAvailable()) return;
    tray_.show();
    hide();
}

void CBaseTemplateDlg::RestoreFromTray() {
    tray_.hide();
    showNormal();
}

void CBaseTemplateDlg::BringToFront() {
    RestoreFromTray();
    raise();
    activateWindow();
}

void CBaseTemplateDlg::OnTrayActivated(QSystemTrayIcon::ActivationReason reason) {
    // A double click restores and brings the window forward; the right
    // button opens the tray menu (Qt shows it itself).
    if (reason == QSystemTrayIcon::DoubleClick) BringToFront();
}

// Queued, not run here; the queue passes the id back to RunMenuCommand.
void CBaseTemplateDlg::OnMenuCommand(int id) { commands_.Submit(id); }

// Handlers are built afresh for each command; RouteMenuCommand picks by id and is also given the
// page targets, the game address and the pages.
void CBaseTemplateDlg::RunMenuCommand(int id) {
    ui::CommandHandlers handlers;
    handlers.programOptions = [this] { OnProgramOptions(); };
    handlers.restore = [this] { RestoreFromTray(); };
    // Exit closes the dialog by rejecting it.
    handlers.exit = [this] { reject(); };
    handlers.about = [this] {
        ui::AboutBox about([this] { ShowUserGuide(); }, this);
        about.exec();
    };
    handlers.sendBugReport = [this] { OnSendReport(); };
    handlers.showUserGuide = [this] { ShowUserGuide(); };
    ui::RouteMenuCommand(id, handlers, host_.pageTargets, assistant_.State().settings.gameAddress, host_.pages);
}

// Keeps one guide window, made on first use as a child of this one; a visible guide is only
// raised. If Load fails, a warning shows and the window stays hidden.
void CBaseTemplateDlg::ShowUserGuide() {
    if (guide_ && guide_->isVisible()) {
        guide_->raise();
        guide_->activateWindow();
        return;
    }
    if (!guide_) guide_ = new ui::UserGuideWindow(this);
    if (!guide_->Load(host_.pageTargets.userGuide)) {
        QMessageBox::warning(this, tr("Canasta Tovel"), QString::fromStdString(ui::UserGuideMissingText(host_.pageTargets.userGuide)));
        return;
    }
    guide_->show();
    guide_->raise();
    guide_->activateWindow();
}

void CBaseTemplateDlg::OnProgramOptions() {
    // What the user chose, not what the play cycle runs on: a play-time
    // limit that ran out switches "always play again" off for the game in
    // progress, and that must not be saved as a choice.
    ui::CProgramOptions options(userSettings_, host_.sound, TrayAvailable(), ui::ChooseSoundFileWithDialog, this);
    if (options.exec() != QDialog::Accepted) return;
    userSettings_ = options.Chosen();
    // A file that cannot be written keeps the choice until the program ends.
    settings::SaveSettings(host_.iniFile, userSettings_);
    // The assistant gets the new choice only after it has been saved.
    assistant_.ReplaceSettings(userSettings_);
    const bool wasVisible = isVisible();
    ApplyAlwaysOnTop();
    // New window flags hide a shown window; show it again where it was.
    if (wasVisible) show();
}

// A right click opens the same menus as the bar, built afresh each time and run modally at the
// cursor.
void CBaseTemplateDlg::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    for (const ui::Menu& m : ui::MainMenu()) {
        QMenu* sub = menu.addMenu(QString::fromStdString(m.title));
        ui::FillMenu(*sub, m.items, [this](int id) { OnMenuCommand(id); });
    }
    menu.exec(event->globalPos());
}

bool CBaseTemplateDlg::IsBugReportOpen() const { return bugReportOpen_; }

// The report field shows where the reader stands while the report is open, and is blanked with a
// space afterwards; bugReportOpen_ is true only during exec.
void CBaseTemplateDlg::OnSendReport() {
    const screen::GameScreen& screen = assistant_.Screen();
    if (const std::string where = ui::ReportScreenText(screen.ScreenNumber(), screen.GetAnchor()); !where.empty()) {
        SetSkinText(play::SkinField::kReport, std::string_view(where));
    }
    {
        // The window lives only inside this block, so it is gone before the field is cleared.
        ui::BugReportWindow report(ui::GatherBugReport(host_.desktop, assistant_, {lastStatus_, lastHint_, notice_},
                                                       host_.iniFile),
                                   host_.reportsRoot, this);
        bugReportOpen_ = true;
        report.exec();
        bugReportOpen_ = false;
    }
    SetSkinText(play::SkinField::kReport, std::string_view(" "));
}

// A hidden button never matches; a visible one is tested in global coordinates, origin mapped from
// its top left.
bool CBaseTemplateDlg::IsOnAutoPlayButton(Point screen) const {
    const ui::CBitmapBtn& button = const_cast<CBaseTemplateDlg*>(this)->AutoPlayButton();
    const QRect global(button.mapToGlobal(QPoint(0, 0)), button.size());
    return button.isVisible() && global.contains(QPoint(screen.x, screen.y));
}

void CBaseTemplateDlg::ReportConflict() {
    QMessageBox::information(this, tr("Tovel conflict"), tr("Please close all other tovels before using\nCanasta Tovel"));
    // Leaves the event loop with code 0 once the user has closed the message.
    QCoreApplication::exit(0);
}

void CBaseTemplateDlg::ShowAlert(std::string_view text, std::string_view caption) {
    QMessageBox::warning(this, FromView(caption), FromView(text));
}

void CBaseTemplateDlg::changeEvent(QEvent* event) {
    ui::CSkinDialog::changeEvent(event);
    // Only a state change that leaves the window minimised goes on.
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    // The controller hides the window 100 ms later through HideToTray, after
    // the minimise has run its course. Without a tray it is an ordinary
    // minimise.
    if (assistant_.State().settings.minimizeToTray && TrayAvailable()) assistant_.Controller().OnMinimized();
}

}  // namespace tovel::app
