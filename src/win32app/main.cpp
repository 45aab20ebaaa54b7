// canasta-tovel.exe: the assistant's window on Windows.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_clock.h"
#include "platform/open_desktop.h"
#include "platform/win32_text.h"
#include "settings/program_paths.h"
#include "ui_rules/bug_report.h"
#include "ui_rules/main_dialog_layout.h"
#include "ui_rules/user_guide_path.h"
#include "ui_rules/view_trace.h"
#include "win32app/base_template_dlg.h"
#include "win32app/shell_pages.h"
#include "win32app/start_options.h"
#include "win32host/win32_event_pump.h"
#include "win32host/win32_timer_host.h"

namespace {

using namespace tovel;

// The window title; a second start also uses it to find the first one's dialog.
constexpr wchar_t kCaption[] = L"Canasta Tovel 4.6 - Web version";

std::vector<std::wstring> Arguments() {
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments;
    // Starts at 1 to skip the program path; if the command line can't be split, the list stays
    // empty.
    for (int i = 1; list != nullptr && i < count; ++i) arguments.emplace_back(list[i]);
    if (list != nullptr) LocalFree(list);
    return arguments;
}

// A window program's standard output is whatever it was given; with
// nothing given, the console of the program that started it, if any.
bool HaveStandardOutput() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) return true;
    // Attaching succeeds only when the starting program has a console; stdout is then reopened on
    // it so fputs reaches it.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    return std::freopen("CONOUT$", "w", stdout) != nullptr;
}

int DpiSum() {
    const HDC screen = GetDC(nullptr);
    // Without a screen DC the layout's standard sum is assumed.
    if (screen == nullptr) return ui::layout::kStandardDpiSum;
    const int sum = GetDeviceCaps(screen, LOGPIXELSX) + GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return sum;
}

// Two assistants on one desktop would both play the same table: a second
// start brings the first one's window forward and ends.
bool AnotherIsRunning(HANDLE& mutex) {
    mutex = CreateMutexW(nullptr, FALSE, L"Local\\canasta-tovel");
    // The mutex exists already only when another start holds it; if creating it fails, the program
    // runs as if alone.
    if (mutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) return false;
    // "#32770" is the standard dialog window class, so the first start's dialog is found by class
    // and title.
    if (const HWND first = FindWindowW(L"#32770", kCaption)) {
        PostMessageW(first, win32app::CBaseTemplateDlg::BringToFrontMessage(), 0, 0);
    }
    return true;
}

std::optional<std::string> Env(const std::string& name) {
    const std::wstring wide = platform::WideFromUtf8(name);
    const DWORD size = GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
    // Zero means unset or a failed query; otherwise size counts the terminating null, which the
    // second call's result leaves out, so resize drops it.
    if (size == 0) return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD got = GetEnvironmentVariableW(wide.c_str(), value.data(), size);
    value.resize(got);
    // A variable set to an empty value counts as unset.
    if (value.empty()) return std::nullopt;
    return platform::Utf8FromWide(value);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
    const win32app::StartOptions start = win32app::ParseStartOptions(Arguments());
    if (start.outcome != win32app::StartOptions::Outcome::Run) {
        const bool help = start.outcome == win32app::StartOptions::Outcome::Help;
        if (HaveStandardOutput()) {
            std::fputs(start.text.c_str(), stdout);
            std::fflush(stdout);
        } else {
            MessageBoxW(nullptr, platform::WideFromUtf8(start.text).c_str(), L"Canasta Tovel",
                        help ? MB_OK | MB_ICONINFORMATION : MB_OK | MB_ICONWARNING);
        }
        // Help exits with 0; any other early outcome exits with 2.
        return help ? 0 : 2;
    }
    HANDLE mutex = nullptr;
    if (AnotherIsRunning(mutex)) {
        // Only this start's handle is closed; the first start keeps its own.
        if (mutex != nullptr) CloseHandle(mutex);
        return 0;
    }

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    std::string why;
    auto desktop = platform::OpenDesktop(&why);
    if (!desktop) {
        MessageBoxW(nullptr, platform::WideFromUtf8("Cannot read the desktop the game runs on. " + why).c_str(),
                    L"Canasta Tovel", MB_OK | MB_ICONERROR);
        if (mutex != nullptr) CloseHandle(mutex);
        return 1;
    }

    std::ofstream traceFile;
    std::ostream* traceOut = nullptr;
    // Tracing goes to the named file if it opens, else to standard output when there is one; with
    // neither, tracing is off.
    if (start.trace) {
        if (!start.traceFile.empty()) {
            traceFile.open(start.traceFile, std::ios::out | std::ios::trunc);
            if (traceFile) traceOut = &traceFile;
        } else if (HaveStandardOutput()) {
            traceOut = &std::cout;
        }
    }
    // Declared after traceFile, so it is destroyed before the stream it writes to.
    std::optional<ui::StreamViewTrace> trace;
    if (traceOut != nullptr) trace.emplace(*traceOut);

    win32host::Win32TimerHost timers;
    win32host::Win32EventPump pump;
    engine::SystemEngineClock clock;
    win32app::WinSoundPlayer sound;
    win32app::ShellPageOpener pages;
    ui::PageTargets targets;
    targets.userGuide = ui::UserGuideHtmlPath(settings::ProgramFolder(), TOVEL_BUILD_DOCS);
    int code = 0;
    {
        win32app::CBaseTemplateDlg dialog({*desktop, timers, pump, clock, sound, pages, targets,
                                           settings::SettingsFilePath(), ui::ReportsRoot(Env),
                                           static_cast<std::uint32_t>(std::time(nullptr)),
                                           trace ? &*trace : nullptr},
                                          DpiSum());
        // The sink must be set before RunModal, since the dialog's start arms the heartbeat, and
        // cleared afterwards so no timer reaches the controller once it is destroyed.
        timers.SetSink(&dialog.Assistant().Controller());
        // A -1 from RunModal gives exit code 1; any other result gives 0.
        code = dialog.RunModal() == -1 ? 1 : 0;
        timers.SetSink(nullptr);
    }
    if (mutex != nullptr) CloseHandle(mutex);
    return code;
}
