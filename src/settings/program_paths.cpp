#include "settings/program_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace tovel::settings {
namespace {

namespace fs = std::filesystem;

bool IsWritableFolder(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// An environment value that names an absolute folder, else nullopt.
std::optional<fs::path> AbsoluteFolder(const EnvLookup& env, const std::string& name) {
    const std::optional<std::string> value = env(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return fs::path(*value);
}

std::optional<fs::path> ConfigHome(const EnvLookup& env) {
    if (std::optional<fs::path> xdg = AbsoluteFolder(env, "XDG_CONFIG_HOME")) return xdg;
    if (std::optional<fs::path> home = AbsoluteFolder(env, "HOME")) return *home / ".config";
    return std::nullopt;
}

std::optional<std::string> HomeFromPasswordDatabase() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return std::nullopt;
    }
    return std::string(found->pw_dir);
}

std::optional<std::string> ProcessEnvironment(const std::string& name) {
    if (const char* value = std::getenv(name.c_str()); value && *value) return std::string(value);
    if (name == "HOME") return HomeFromPasswordDatabase();
    return std::nullopt;
}

}  // namespace

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) return {};
    return executable.parent_path();
}

std::string ResolvePath(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.starts_with('/')) return name;
    const std::string joined = folder + "/" + name;
    std::string resolved;
    resolved.reserve(joined.size());
    for (const char c : joined) {
        if (c != '/' || resolved.empty() || resolved.back() != '/') resolved += c;
    }
    return resolved;
}

fs::path SettingsFilePath(const fs::path& programFolder, const EnvLookup& env) {
    if (programFolder.is_absolute() && IsWritableFolder(programFolder)) return programFolder / kSettingsFileName;
    if (std::optional<fs::path> configHome = ConfigHome(env)) return *configHome / kConfigFolderName / kSettingsFileName;
    return programFolder / kSettingsFileName;
}

fs::path SettingsFilePath() { return SettingsFilePath(ProgramFolder(), ProcessEnvironment); }

}  // namespace tovel::settings
