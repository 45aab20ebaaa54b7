/*
 * Hands web pages, the guide, folders and sound files to Windows shell and multimedia calls,
 * converting the program's UTF-8 text to wide strings first. The guide and folder are checked on
 * disk before the shell is asked, so a missing one answers false without a shell call.
 */
#include "win32app/shell_pages.h"

#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>

#include "platform/win32_text.h"
#include "settings/utf8_path.h"

namespace tovel::win32app {
namespace {

bool ShellOpen(const std::wstring& target) {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW answers a pseudo-handle whose value above 32 means success; 32 or less is an
    // error code.
    return result > 32;
}

}  // namespace

void ShellPageOpener::Open(const std::string& address) { ShellOpen(platform::WideFromUtf8(address)); }

bool OpenUserGuide(const std::filesystem::path& guide) {
    std::error_code error;
    if (guide.empty() || !std::filesystem::is_regular_file(guide, error)) return false;
    return ShellOpen(guide.wstring());
}

bool OpenFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return false;
    return ShellOpen(folder.wstring());
}

void WinSoundPlayer::Play(const std::string& path) {
    const std::wstring file = platform::WideFromUtf8(path);
    PlaySoundW(file.c_str(), nullptr, SND_ASYNC | SND_FILENAME);
}

}  // namespace tovel::win32app
