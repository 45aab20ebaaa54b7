/*
 * Drives the main window: it loads the user's settings, builds the play assistant on them, and
 * passes itself to the assistant as three of its host roles. Menu commands go through commands_,
 * which may hold them while an action list runs; when the list ends, it posts kRunWaitingCommands
 * so they run from the message loop. Outputs the assistant sends to the window (skin texts, hint,
 * status, notice) are recorded in shown_, so that a bug report can say what was last shown. They
 * are also echoed to the trace when one is attached.
 */
#include "win32app/base_template_dlg.h"


#include "platform/win32_text.h"
#include "settings/program_paths.h"
#include "settings/settings_store.h"
#include "settings/sound_file.h"
#include "settings/utf8_path.h"
#include "ui_rules/about_text.h"
#include "ui_rules/main_dialog_layout.h"
#include "ui_rules/user_guide_path.h"
#include "ui_rules/menu_model.h"
#include "ui_rules/menu_routing.h"
#include "win32app/about_dlg.h"
#include "win32app/bug_report_dlg.h"
#include "win32app/program_options_dlg.h"
#include "win32app/resource_ids.h"
#include "win32app/shell_pages.h"

namespace tovel::win32app {
namespace {

// Comes back for the menu commands that waited for an action list's end.
constexpr UINT kRunWaitingCommands = WM_APP + 26;

std::wstring Wide(std::string_view text) { return platform::WideFromUtf8(text); }

// Each separator item becomes MF_SEPARATOR, and every other item is appended under its own id, so
// a click arrives as that command id. The caller must attach the returned menu or destroy it.
HMENU BuildPopup(const std::vector<ui::MenuItem>& items) {
    HMENU popup = CreatePopupMenu();
    for (const ui::MenuItem& item : items) {
        if (item.IsSeparator()) {
            AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(popup, MF_STRING, static_cast<UINT_PTR>(item.id), Wide(item.caption).c_str());
        }
    }
    return popup;
}

}  // namespace

// The initialisers depend on each other: the assistant takes the loaded settings, commands_ takes
// the assistant's executor, and the hint source reads the assistant's screen, reading, engine and
// settings.
CBaseTemplateDlg::CBaseTemplateDlg(const MainDialogHost& host, int dpiSum)
    : CSkinDialog(IDD_MAIN, IDB_BACKGROUND),
      host_(host),
      dpiSum_(dpiSum),
      userSettings_(settings::LoadSettings(host.iniFile)),
      assistant_(play::AssistantHost{host.desktop, host.timers, host.pump, *this, *this, *this, host.clock},
                 userSettings_, host.randomSeed),
      commands_(
          assistant_.Executor(), [this](int id) { RunMenuCommand(id); },
          [this] { PostMessageW(Handle(), kRunWaitingCommands, 0, 0); }),
      hintSource_(assistant_.Screen(), assistant_.Reading(), assistant_.Engine(), assistant_.State().settings),
      display_(hintSource_) {
    // When an action list ends, commands_ learns of it and can release the commands it held back.
    assistant_.Executor().SetListEndObserver([this] { commands_.ListEnded(); });
}

CBaseTemplateDlg::~CBaseTemplateDlg() {
    // The tray icon is removed and the executor lets go of any input it still holds, so neither
    // outlives the window.
    tray_.Remove();
    assistant_.Executor().ReleaseHeldInput();
}

UINT CBaseTemplateDlg::BringToFrontMessage() {
    // The same name yields the same message id in every process, so OnMessage can recognise the
    // message whatever process sent it.
    static const UINT message = RegisterWindowMessageW(L"canasta-tovel.bring-to-front");
    return message;
}

void CBaseTemplateDlg::OnInitDialog() {
    CSkinDialog::OnInitDialog();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto big = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    const auto small = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON,
                                                     GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // The template's display control is subclassed, so the hint display takes over its painting.
    display_.Subclass(GetDlgItem(Handle(), IDC_DISPLAY));
    BuildMenuBar();
    ApplyAlwaysOnTop();
    PlayStartSound();
    tray_.Prepare(Handle(), small, L"Canasta Tovel");
    PlaceControls();
    // The game's browser usually fills the left of the screen.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT outer{};
    GetWindowRect(Handle(), &outer);
    // The work area's right and bottom are passed as the last pixel inside, hence the -1.
    // StartPosition picks the top-left corner from this area and the window's outer size.
    const Point at = ui::StartPosition({work.left, work.top, work.right - 1, work.bottom - 1},
                                       {outer.right - outer.left, outer.bottom - outer.top});
    // The window is only moved here: SWP_NOSIZE keeps the client size that PlaceControls just set.
    SetWindowPos(Handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Ready for a move, "Games: 0" and "Wins: 0", heartbeat and clock enable.
    assistant_.Start();
}

void CBaseTemplateDlg::BuildMenuBar() {
    // Each popup appended with MF_POPUP becomes owned by the bar, and SetMenu makes the window own
    // the bar.
    HMENU bar = CreateMenu();
    for (const ui::Menu& menu : ui::MainMenu()) {
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(BuildPopup(menu.items)), Wide(menu.title).c_str());
    }
    SetMenu(Handle(), bar);
}

void CBaseTemplateDlg::SetClientSize(int width, int height) {
    RECT outer{};
    RECT client{};
    GetWindowRect(Handle(), &outer);
    GetClientRect(Handle(), &client);
    // The frame is the outer size minus the client size, and adding it back makes the client
    // exactly width by height. For example, an outer width of 416 with a 400-wide client gives a
    // frame of 16, so a 300-wide client needs an outer width of 316.
    const int frameWidth = (outer.right - outer.left) - client.right;
    const int frameHeight = (outer.bottom - outer.top) - client.bottom;
    SetWindowPos(Handle(), nullptr, 0, 0, width + frameWidth, height + frameHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBaseTemplateDlg::PlaceControls() {
    namespace layout = ui::layout;
    const auto place = [this](HWND control, Point at, Size size) {
        SetWindowPos(control, nullptr, at.x, at.y, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    // The hidden static sits at the bottom right; it is never shown.
    Size client = layout::kBackgroundSize;
    place(ShowHintButton().Handle(), layout::kShowHint, layout::kButtonSize);
    place(PlayHintButton().Handle(), layout::kPlayHint, layout::kButtonSize);
    place(AutoPlayButton().Handle(), layout::kAutoPlay, layout::kButtonSize);
    place(CollapseButton().Handle(), layout::kCollapse, layout::kButtonSize);
    Rect display = layout::kDisplayStandard;
    const ui::HighResSize highRes = ui::HighResolutionSize(dpiSum_);
    // On a high-resolution DPI sum, the display takes its larger rectangle and the client its
    // larger size; otherwise the background's size stays.
    if (highRes.resize) {
        display = layout::kDisplayHighRes;
        client = highRes.size;
    }
    place(display_.Handle(), {display.left, display.top}, {display.Width(), display.Height()});
    // The hidden static is placed relative to whichever client size was chosen, so it follows the
    // high-resolution size too.
    place(GetDlgItem(Handle(), IDC_HIDDEN_STATIC), {client.width - 75, client.height - 17}, {71, 14});
    // The user never resizes the window; only Collapse/Expand does.
    SetClientSize(client.width, client.height);
}

void CBaseTemplateDlg::ApplyAlwaysOnTop() {
    // This is called again after Program Options, so unticking the option takes the window out of
    // the topmost band.
    SetWindowPos(Handle(), assistant_.State().settings.alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CBaseTemplateDlg::PlayStartSound() {
    const settings::Settings& s = assistant_.State().settings;
    // Nothing plays when the option is off or no file is named. FindSoundFile resolves a relative
    // name against the program's folder.
    if (!s.playSoundOnStart || s.soundFile.empty()) return;
    host_.sound.Play(settings::FindSoundFile(settings::Utf8FromPath(settings::ProgramFolder()), s.soundFile));
}

void CBaseTemplateDlg::OnCollapse() {
    // ToggleCollapse derives every change from the current expanded state and from auto-play,
    // including how far each button moves.
    const ui::CollapseStep step = ui::ToggleCollapse(IsExpanded(), assistant_.State().autoPlayOn);
    SetCollapsedOffset(ui::layout::kCollapseStep);
    ShowWindow(display_.Handle(), step.displayVisible ? SW_SHOW : SW_HIDE);
    for (CBitmapBtn* button : {&AutoPlayButton(), &ShowHintButton(), &PlayHintButton(), &CollapseButton()}) {
        RECT r{};
        GetWindowRect(button->Handle(), &r);
        // GetWindowRect gives screen coordinates, while SetWindowPos on a child takes its parent's
        // client coordinates. Mapping the rectangle's two corners bridges the two.
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(button->Handle(), nullptr, r.left, r.top + step.buttonDy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT client{};
    GetClientRect(Handle(), &client);
    // The client keeps its width and changes its height by heightDelta.
    SetClientSize(client.right, client.bottom + step.heightDelta);
    EnableWindow(ShowHintButton().Handle(), step.showHintEnabled);
    SetWindowTextW(CollapseButton().Handle(), step.expandedAfter ? L"Collapse" : L"Expand");
    ShowExpandedState(step.expandedAfter);
}

bool CBaseTemplateDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // A registered message id is not a compile-time constant, so it is tested before the switch.
    if (message == BringToFrontMessage()) {
        BringToFront();
        result = TRUE;
        return true;
    }
    switch (message) {
        case kRunWaitingCommands:
            commands_.Flush();
            result = TRUE;
            return true;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            play::PlayController& controller = assistant_.Controller();
            switch (id) {
                case IDC_SHOW_HINT: controller.OnShowHint(); break;
                case IDC_PLAY_HINT: controller.OnPlayHint(); break;
                case IDC_AUTOPLAY: controller.OnAutoPlay(); break;
                case IDC_COLLAPSE: OnCollapse(); break;
                case IDOK: controller.OnShowHint(); break;  // Enter: the default button
                // Escape or the close box sends IDCANCEL, which ends the main dialog.
                case IDCANCEL: EndDialog(Handle(), IDCANCEL); break;
                // Any other id is treated as a menu command and goes through the command queue.
                default: OnMenuCommand(id); break;
            }
            result = TRUE;
            return true;
        }
        case WM_SYSCOMMAND:
            // The controller hides the window 100 ms later, once the
            // minimise has run its course.
            if ((wParam & 0xFFF0) == SC_MINIMIZE && assistant_.State().settings.minimizeToTray) {
                assistant_.Controller().OnMinimized();
            }
            return false;
        case TrayIcon::kCallbackMessage:
            if (wParam == TrayIcon::kIconId) {
                // A double-click restores the window; a right click or a context-menu key opens
                // the tray menu.
                if (lParam == WM_LBUTTONDBLCLK) BringToFront();
                if (lParam == WM_RBUTTONDOWN || lParam == WM_CONTEXTMENU) ShowTrayMenu();
            }
            result = TRUE;
            return true;
        case WM_DESTROY:
            tray_.Remove();
            return false;
        default:
            return false;
    }
}

void CBaseTemplateDlg::ShowTrayMenu() {
    POINT at{};
    GetCursorPos(&at);
    // Making the window foreground before tracking, and posting WM_NULL afterwards, lets the popup
    // close when the user clicks elsewhere.
    SetForegroundWindow(Handle());
    HMENU popup = BuildPopup(ui::TrayMenu());
    // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND, and returns 0 when
    // nothing was chosen.
    const int chosen = static_cast<int>(TrackPopupMenu(popup, TPM_BOTTOMALIGN | TPM_RIGHTALIGN | TPM_RIGHTBUTTON |
                                                                  TPM_RETURNCMD | TPM_NONOTIFY,
                                                       at.x, at.y, 0, Handle(), nullptr));
    PostMessageW(Handle(), WM_NULL, 0, 0);
    DestroyMenu(popup);
    // A tray choice passes through the same queue as a menu-bar command.
    if (chosen != 0) OnMenuCommand(chosen);
}

// Submit either runs the command through RunMenuCommand or holds it until the running action list
// ends.
void CBaseTemplateDlg::OnMenuCommand(int id) { commands_.Submit(id); }

void CBaseTemplateDlg::RunMenuCommand(int id) {
    // The handlers are built on each call. RouteMenuCommand picks one by id, with the page targets
    // and the saved game address as further inputs.
    ui::CommandHandlers handlers;
    handlers.programOptions = [this] { OnProgramOptions(); };
    handlers.restore = [this] { RestoreFromTray(); };
    handlers.exit = [this] { EndDialog(Handle(), IDCANCEL); };
    handlers.about = [this] {
        CAboutDlg about([this] { ShowUserGuide(); });
        about.RunModal(Handle());
    };
    handlers.sendBugReport = [this] { OnSendReport(); };
    handlers.showUserGuide = [this] { ShowUserGuide(); };
    ui::RouteMenuCommand(id, handlers, host_.pageTargets, assistant_.State().settings.gameAddress, host_.pages);
}

void CBaseTemplateDlg::ShowUserGuide() {
    // The message names the path that was tried, or, when that path is empty, where an
    // installation keeps the guide.
    if (!OpenUserGuide(host_.pageTargets.userGuide)) {
        MessageBoxW(Handle(), Wide(ui::UserGuideMissingText(host_.pageTargets.userGuide)).c_str(), L"Canasta Tovel",
                    MB_OK | MB_ICONWARNING);
    }
}

void CBaseTemplateDlg::OnProgramOptions() {
    // What the user chose, not what the play cycle runs on: a play-time
    // limit that ran out switches "always play again" off for the game in
    // progress, and that must not be saved as a choice.
    CProgramOptions options(userSettings_, host_.sound, true);
    if (options.RunModal(Handle()) != IDOK) return;
    // The dialog's result replaces the user's choices only when the user pressed OK.
    userSettings_ = options.Chosen();
    // A file that cannot be written keeps the choice until the program ends.
    settings::SaveSettings(host_.iniFile, userSettings_);
    // The assistant takes the new choices even when the save failed.
    assistant_.ReplaceSettings(userSettings_);
    ApplyAlwaysOnTop();
}

void CBaseTemplateDlg::OnSendReport() {
    const screen::GameScreen& screen = assistant_.Screen();
    // The report field shows where the game area was found, but only once a screen has been
    // identified.
    if (const std::string where = ui::ReportScreenText(screen.ScreenNumber(), screen.GetAnchor()); !where.empty()) {
        SetSkinText(play::SkinField::kReport, std::string_view(where));
    }
    {
        CBugReportDlg report(ui::GatherBugReport(host_.desktop, assistant_, shown_, host_.iniFile),
                             host_.reportsRoot);
        bugReportOpen_ = true;
        report.RunModal(Handle());
        bugReportOpen_ = false;
    }
    SetSkinText(play::SkinField::kReport, std::string_view(" "));
}

void CBaseTemplateDlg::SetSkinText(play::SkinField field, std::string_view text) {
    const int index = play::FieldIndex(field);
    // The trace hears of a write only when the skin's SetSkinText returns true.
    if (CSkinDialog::SetSkinText(index, text) && host_.trace) host_.trace->SkinTextWritten(index, text);
}

void CBaseTemplateDlg::ShowAutoPlayState(bool on) {
    CSkinDialog::ShowAutoPlayState(on);
    if (host_.trace) host_.trace->AutoPlayShown(on);
}

void CBaseTemplateDlg::SetScreenFlags(const engine::StatusLine& statusLine) {
    // The status line is kept in shown_ for GatherBugReport before the display shows it.
    shown_.status = statusLine;
    display_.SetScreenFlags(statusLine);
}

void CBaseTemplateDlg::SetHint(const engine::ActionList& actions) {
    shown_.hint = actions;
    display_.SetHint(actions);
}

void CBaseTemplateDlg::ShowNotice(play::Notice notice) {
    shown_.notice = notice;
    display_.ShowNotice(notice);
}

void CBaseTemplateDlg::HideToTray() {
    // A desktop that will not take the icon would leave no way back to a
    // hidden window: it stays minimised on the task bar instead.
    if (!tray_.Add()) return;
    ShowWindow(Handle(), SW_HIDE);
}

void CBaseTemplateDlg::RestoreFromTray() {
    ShowWindow(Handle(), SW_RESTORE);
    tray_.Remove();
}

void CBaseTemplateDlg::BringToFront() {
    RestoreFromTray();
    SetForegroundWindow(Handle());
}

bool CBaseTemplateDlg::IsOnAutoPlayButton(Point screen) const {
    // The const_cast is there because the button accessor is not const; the check only reads the
    // button's state.
    const HWND button = const_cast<CBaseTemplateDlg*>(this)->AutoPlayButton().Handle();
    RECT r{};
    // A missing or hidden button never counts as hit.
    if (button == nullptr || !IsWindowVisible(button) || !GetWindowRect(button, &r)) return false;
    // Right and bottom are exclusive, so a point exactly at r.right lies outside.
    return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

void CBaseTemplateDlg::ReportConflict() {
    MessageBoxW(Handle(), L"Please close all other tovels before using\nCanasta Tovel", L"Tovel conflict",
                MB_OK | MB_ICONINFORMATION);
    // Once the user acknowledges the message, the main dialog ends.
    EndDialog(Handle(), IDCANCEL);
}

void CBaseTemplateDlg::ShowAlert(std::string_view text, std::string_view caption) {
    MessageBoxW(Handle(), Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace tovel::win32app
