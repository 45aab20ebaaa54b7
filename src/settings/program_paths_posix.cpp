// The program's folder, file-name syntax and settings home on Linux.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "settings/program_paths.h"
#include "settings/program_paths_parts.h"

namespace tovel::settings {

namespace fs = std::filesystem;

namespace {

// The fallback home comes from the password entry of the real user id; when sysconf gives no size
// limit, a 16384-byte buffer is used.
std::optional<std::string> HomeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // getpwuid_r returns 0 with found left null when no entry exists, so both the result and found
    // are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

}  // namespace

bool detail::IsSeparator(char c) { return c == '/'; }
char detail::Separator() { return '/'; }
std::size_t detail::RootSeparators(std::string_view) { return 0; }
bool detail::IsRelativeName(std::string_view name) { return !name.starts_with('/'); }
bool detail::IsAbsoluteName(std::string_view name) { return name.starts_with('/'); }

bool detail::IsWritableFolder(const fs::path& folder) {
    std::error_code error;
    // Creating a file in a folder needs both write and search permission on it.
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::optional<fs::path> detail::UserSettingsHome(const EnvLookup& env) {
    if (std::optional<fs::path> xdg = AbsoluteFolder(env, "XDG_CONFIG_HOME")) return xdg;
    // An absolute HOME gives HOME/.config; a relative or empty XDG_CONFIG_HOME was already passed
    // over by AbsoluteFolder.
    if (std::optional<fs::path> home = AbsoluteFolder(env, "HOME")) return *home / ".config";
    return std::nullopt;
}

std::optional<std::string> detail::ProcessEnvironment(const std::string& name) {
    // A variable that is set but empty counts as unset, so an empty HOME also falls back to the
    // password database.
    if (const char* value = std::getenv(name.c_str()); value && *value) return std::string(value);
    if (name == "HOME") return HomeFromPasswordDatabase();
    return std::nullopt;
}

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    // A failed or relative link gives an empty folder, which SettingsFilePath does not take as
    // absolute.
    if (error || !executable.is_absolute()) return {};
    return executable.parent_path();
}

}  // namespace tovel::settings
