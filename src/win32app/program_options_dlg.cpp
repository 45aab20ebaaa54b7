/*
 * Runs the program options dialog over a settings copy (shown_) and moves values between the
 * controls and a Settings value in both directions. ShowValues fills the controls, then
 * ApplyEnabling reads them back through ControlValues to decide which controls are active and to
 * check the sound file. The checks and rules are ui functions; the handlers here read the
 * controls, apply a rule and write the result back. OK validates the game address before storing
 * the read-back values in chosen_. The play-again box and the play-time list keep each other
 * consistent through ui::AfterAlwaysPlayAgainClicked and ui::AfterPlayTimeChosen.
 */
#include "win32app/program_options_dlg.h"

#include <commctrl.h>
#include <commdlg.h>

#include <string>

#include "platform/win32_text.h"
#include "settings/program_paths.h"
#include "settings/utf8_path.h"
#include "ui_rules/program_options_model.h"
#include "win32app/resource_ids.h"

namespace tovel::win32app {
namespace {

using settings::Settings;

std::string ItemText(HWND window, int id) {
    const HWND item = GetDlgItem(window, id);
    const int length = GetWindowTextLengthW(item);
    // One extra slot holds the null that GetWindowTextW writes; resize then trims it.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(item, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return platform::Utf8FromWide(text);
}

void SetItemText(HWND window, int id, const std::string& text) {
    SetDlgItemTextW(window, id, platform::WideFromUtf8(text).c_str());
}

// Only a full tick counts; an indeterminate box reads as not ticked.
bool Ticked(HWND window, int id) { return IsDlgButtonChecked(window, id) == BST_CHECKED; }
void Tick(HWND window, int id, bool on) { CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED); }

}  // namespace

INT_PTR CProgramOptions::RunModal(HWND owner) {
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_OPTIONS), owner,
                           &CProgramOptions::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CProgramOptions::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        auto* self = reinterpret_cast<CProgramOptions*>(lParam);
        // window_ is stored before OnInit, since OnInit and everything it calls read it.
        self->window_ = window;
        self->OnInit();
        return TRUE;
    }
    auto* self = reinterpret_cast<CProgramOptions*>(GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr) return FALSE;
    switch (message) {
        case WM_COMMAND: return self->OnCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        // Each trackbar move refreshes the speed caption; FALSE leaves the message to the default
        // handling.
        case WM_HSCROLL: self->ShowSpeedCaption(); return FALSE;
        default: return FALSE;
    }
}

void CProgramOptions::OnInit() {
    const HWND speed = GetDlgItem(window_, IDC_SPEED);
    SendMessageW(speed, TBM_SETRANGE, FALSE, MAKELPARAM(ui::kSpeedMin, ui::kSpeedMax));
    SendMessageW(speed, TBM_SETTICFREQ, 1, 0);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const auto& [button, icon] : {std::pair{IDC_BROWSE_SOUND, IDI_FOLDER}, std::pair{IDC_TEST_SOUND, IDI_PLAY}}) {
        const auto picture = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(icon), IMAGE_ICON, 16, 16, 0));
        SendDlgItemMessageW(window_, button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(picture));
    }
    const HWND list = GetDlgItem(window_, IDC_PLAY_TIME);
    // The entries go in in order, so playTime is used directly as the list index in ShowValues and
    // ControlValues.
    for (const char* entry : ui::kPlayTimeEntries) {
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(platform::WideFromUtf8(entry).c_str()));
    }
    // Must come after the list is filled, or CB_SETCURSEL would find no entry to select.
    ShowValues(ui::DialogValuesFrom(shown_));
}

Settings CProgramOptions::ControlValues() const {
    // Keys the dialog has no control for go back as they came.
    Settings values = shown_;
    values.playSpeed = static_cast<int>(SendDlgItemMessageW(window_, IDC_SPEED, TBM_GETPOS, 0, 0));
    values.alwaysHint = Ticked(window_, IDC_ALWAYS_HINT);
    values.minimizeToTray = Ticked(window_, IDC_MINIMIZE_TO_TRAY);
    values.alwaysOnTop = Ticked(window_, IDC_ALWAYS_ON_TOP);
    values.alwaysPlayAgain = Ticked(window_, IDC_ALWAYS_PLAY_AGAIN);
    // CB_GETCURSEL gives -1 when nothing is selected, and that value goes into playTime as it is.
    values.playTime = static_cast<int>(SendDlgItemMessageW(window_, IDC_PLAY_TIME, CB_GETCURSEL, 0, 0));
    values.playSoundOnStart = Ticked(window_, IDC_PLAY_SOUND);
    values.soundFile = ItemText(window_, IDC_SOUND_FILE);
    values.naturalCanasta = Ticked(window_, IDC_NATURAL_CANASTA);
    // Ticked maps to playstyle 2 and unticked to 1; ShowValues ticks the box only for 2, so any
    // other stored playstyle comes back as 1.
    values.playstyle = Ticked(window_, IDC_PLAY_TO_WIN) ? 2 : 1;
    values.meldImmediately = Ticked(window_, IDC_MELD_NOW);
    // Stored as ui::TrimmedAddress returns it, while Accept checks the text as typed.
    values.gameAddress = ui::TrimmedAddress(ItemText(window_, IDC_GAME_ADDRESS));
    return values;
}

void CProgramOptions::ShowValues(const Settings& values) {
    SendDlgItemMessageW(window_, IDC_SPEED, TBM_SETPOS, TRUE, values.playSpeed);
    ShowSpeedCaption();
    Tick(window_, IDC_ALWAYS_HINT, values.alwaysHint);
    Tick(window_, IDC_MINIMIZE_TO_TRAY, values.minimizeToTray);
    Tick(window_, IDC_ALWAYS_ON_TOP, values.alwaysOnTop);
    Tick(window_, IDC_ALWAYS_PLAY_AGAIN, values.alwaysPlayAgain);
    SendDlgItemMessageW(window_, IDC_PLAY_TIME, CB_SETCURSEL, static_cast<WPARAM>(values.playTime), 0);
    Tick(window_, IDC_PLAY_SOUND, values.playSoundOnStart);
    SetItemText(window_, IDC_SOUND_FILE, values.soundFile);
    Tick(window_, IDC_NATURAL_CANASTA, values.naturalCanasta);
    Tick(window_, IDC_PLAY_TO_WIN, values.playstyle == 2);
    Tick(window_, IDC_MELD_NOW, values.meldImmediately);
    SetItemText(window_, IDC_GAME_ADDRESS, values.gameAddress);
    // Clears any address note left by an earlier refused OK.
    SetItemText(window_, IDC_GAME_ADDRESS_NOTE, "");
    // Runs last because it reads back the controls just set.
    ApplyEnabling();
}

void CProgramOptions::ApplyEnabling() {
    // Reads the controls as they stand, so enabling follows changes that aren't accepted yet.
    const ui::Enabling enabling = ui::EnablingFor(ControlValues(), trayAvailable_);
    for (int id : {IDC_SOUND_FILE, IDC_TEST_SOUND, IDC_BROWSE_SOUND}) {
        EnableWindow(GetDlgItem(window_, id), enabling.soundControls);
    }
    EnableWindow(GetDlgItem(window_, IDC_PLAY_TIME), enabling.playTimeList);
    EnableWindow(GetDlgItem(window_, IDC_MINIMIZE_TO_TRAY), enabling.minimizeToTray);
    // The sound note is refreshed on each enabling pass, as it depends on the same values.
    CheckSound();
}

void CProgramOptions::CheckSound() {
    const ui::SoundFileCheck check =
        ui::CheckSoundFile(ControlValues(), settings::Utf8FromPath(settings::ProgramFolder()));
    SetItemText(window_, IDC_SOUND_NOTE, check.problem);
}

void CProgramOptions::ShowSpeedCaption() {
    const int position = static_cast<int>(SendDlgItemMessageW(window_, IDC_SPEED, TBM_GETPOS, 0, 0));
    // The group box caption shows the speed for the trackbar's current position.
    SetItemText(window_, IDC_SPEED_GROUP, ui::SpeedCaption(position));
}

void CProgramOptions::Browse() {
    // The buffer starts with a *.wav pattern as the initial file name and receives the chosen
    // path, up to MAX_PATH characters.
    wchar_t file[MAX_PATH] = L"*.wav";
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = window_;
    open.lpstrFile = file;
    open.nMaxFile = MAX_PATH;
    open.lpstrDefExt = L"wav";
    // OFN_NOCHANGEDIR keeps browsing from changing the process's current folder.
    open.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
    // Setting the edit box's text sends EN_CHANGE, which checks the new file through OnCommand.
    if (GetOpenFileNameW(&open)) SetDlgItemTextW(window_, IDC_SOUND_FILE, file);
}

void CProgramOptions::Test() {
    // Looked for afresh: the file may have gone since the name was typed.
    const ui::SoundFileCheck check =
        ui::CheckSoundFile(ControlValues(), settings::Utf8FromPath(settings::ProgramFolder()));
    SetItemText(window_, IDC_SOUND_NOTE, check.problem);
    // Plays only when the check found a playable file; otherwise the note shows the problem.
    if (check.Playable()) player_.Play(check.file);
}

bool CProgramOptions::Accept() {
    // On a problem the note shows it, the focus moves to the address box and the dialog stays open
    // with chosen_ untouched.
    if (const std::string problem = ui::GameAddressProblem(ItemText(window_, IDC_GAME_ADDRESS)); !problem.empty()) {
        SetItemText(window_, IDC_GAME_ADDRESS_NOTE, problem);
        SetFocus(GetDlgItem(window_, IDC_GAME_ADDRESS));
        return false;
    }
    // chosen_ is set only by a successful OK; Cancel leaves it as it was.
    chosen_ = ControlValues();
    return true;
}

bool CProgramOptions::OnCommand(int id, int notification) {
    switch (id) {
        case IDOK:
            if (Accept()) EndDialog(window_, IDOK);
            return true;
        case IDCANCEL:
            EndDialog(window_, IDCANCEL);
            return true;
        case IDC_DEFAULT:
            // Resets the controls without closing; nothing is kept unless OK follows.
            ShowValues(ui::DefaultDialogValues());
            return true;
        case IDC_ALWAYS_PLAY_AGAIN: {
            if (notification != BN_CLICKED) return false;
            const bool ticked = Ticked(window_, IDC_ALWAYS_PLAY_AGAIN);
            // A click flips the box: it was ticked before exactly when it is not now.
            Settings before = ControlValues();
            // The rule needs the state from before the click, so the copy undoes it: a box ticked
            // now was unticked before.
            before.alwaysPlayAgain = !ticked;
            const Settings after = ui::AfterAlwaysPlayAgainClicked(before, ticked);
            // Only the play-time choice is taken from the rule's result; the box keeps the user's
            // click.
            SendDlgItemMessageW(window_, IDC_PLAY_TIME, CB_SETCURSEL, static_cast<WPARAM>(after.playTime), 0);
            ApplyEnabling();
            return true;
        }
        case IDC_PLAY_TIME: {
            if (notification != CBN_SELCHANGE) return false;
            // The rule gets the new list choice both through ControlValues and as the second
            // argument, and only its alwaysPlayAgain is applied back.
            const Settings after = ui::AfterPlayTimeChosen(
                ControlValues(), static_cast<int>(SendDlgItemMessageW(window_, IDC_PLAY_TIME, CB_GETCURSEL, 0, 0)));
            Tick(window_, IDC_ALWAYS_PLAY_AGAIN, after.alwaysPlayAgain);
            ApplyEnabling();
            return true;
        }
        // Any notification from the sound box reruns enabling, since the sound controls depend on
        // it.
        case IDC_PLAY_SOUND:
            ApplyEnabling();
            return true;
        case IDC_SOUND_FILE:
            if (notification == EN_CHANGE) CheckSound();
            return true;
        case IDC_GAME_ADDRESS:
            // Typing clears the note left by a refused OK.
            if (notification == EN_CHANGE) SetItemText(window_, IDC_GAME_ADDRESS_NOTE, "");
            return true;
        case IDC_BROWSE_SOUND:
            Browse();
            return true;
        case IDC_TEST_SOUND:
            Test();
            return true;
        // Returning false leaves the command to the default handling.
        default:
            return false;
    }
}

}  // namespace tovel::win32app
