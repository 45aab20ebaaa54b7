// The program's folder, file-name syntax and settings home on Windows.
#include <windows.h>
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "settings/program_paths.h"
#include "settings/program_paths_parts.h"
#include "settings/random_tag.h"
#include "settings/unique_handle.h"
#include "settings/utf8_path.h"

namespace tovel::settings {

namespace fs = std::filesystem;

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasDriveLetter(std::string_view name) { return name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':'; }

// Environment names are ASCII; the conversion is the UTF-8 one all the same.
std::wstring Wide(const std::string& text) { return PathFromUtf8(text).native(); }

std::optional<std::string> EnvironmentValue(const std::string& name) {
    const std::wstring wideName = Wide(name);
    std::wstring value;
    for (DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0); size > 1;) {
        value.resize(size);
        const DWORD n = ::GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
        if (n < size) {
            value.resize(n);
            return n == 0 ? std::nullopt : std::optional(Utf8FromPath(fs::path(std::move(value))));
        }
        size = n;  // it grew meanwhile: n is the size needed now
    }
    return std::nullopt;
}

struct CoTaskMemFreer {
    void operator()(wchar_t* memory) const { ::CoTaskMemFree(memory); }
};

std::optional<std::string> RoamingAppData() {
    wchar_t* raw = nullptr;
    const HRESULT result = ::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &raw);
    const std::unique_ptr<wchar_t, CoTaskMemFreer> folder(raw);  // freed even on failure, as documented
    if (FAILED(result) || !folder) return std::nullopt;
    return Utf8FromPath(fs::path(folder.get()));
}

}  // namespace

bool detail::IsSeparator(char c) { return c == '/' || c == '\\'; }
char detail::Separator() { return '\\'; }

std::size_t detail::RootSeparators(std::string_view folder) {
    return folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1]) ? 2 : 0;
}

// "C:\a.wav", "C:/a.wav" and "\\server\share\a.wav" are absolute; "C:a.wav"
// (relative to drive C's own current folder) and "\a.wav" (the current
// drive's root) are not, but putting the program folder in front of them
// would make a name that means something else, or nothing.
bool detail::IsRelativeName(std::string_view name) {
    return !HasDriveLetter(name) && (name.empty() || !IsSeparator(name[0]));
}

// The folder's ACL decides, and neither access() nor the read-only
// attribute (which Windows ignores on folders) tells it: a probe file is
// created and, being delete-on-close, gone again when its handle closes,
// even if this process dies in between.
bool detail::IsWritableFolder(const fs::path& folder) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = ".tovel-probe.";
        name.append(RandomTag()).append(".tmp");
        const fs::path probe = folder / PathFromUtf8(name);
        const UniqueHandle handle(::CreateFileW(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (handle) return true;
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
    }
    return false;
}

// A drive letter with its root ("C:\...") or a UNC name ("\\server\share\...",
// which takes in the "\\?\" and "\\.\" forms).
bool detail::IsAbsoluteName(std::string_view name) {
    return (HasDriveLetter(name) && name.size() >= 3 && IsSeparator(name[2])) || RootSeparators(name) == 2;
}

std::optional<fs::path> detail::UserSettingsHome(const EnvLookup& env) { return AbsoluteFolder(env, "APPDATA"); }

std::optional<std::string> detail::ProcessEnvironment(const std::string& name) {
    if (std::optional<std::string> value = EnvironmentValue(name)) return value;
    if (name == "APPDATA") return RoamingAppData();
    return std::nullopt;
}

fs::path ProgramFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A path that fills the buffer may have been cut: try a larger one.
        if (n < buffer.size()) {
            buffer.resize(n);
            break;
        }
        if (buffer.size() >= 32768) return {};  // longer than any Win32 path
        buffer.resize(buffer.size() * 2);
    }
    const fs::path executable(std::move(buffer));
    if (!detail::IsAbsoluteName(Utf8FromPath(executable))) return {};
    return executable.parent_path();
}

}  // namespace tovel::settings
