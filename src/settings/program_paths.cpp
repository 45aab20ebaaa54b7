/*
 * Turns names into paths: ResolvePath joins a relative name onto a folder and collapses runs of
 * separators, and SettingsFilePath chooses between the program folder and the user's settings
 * home. Both rely on the platform helpers for name syntax, writability and the home folder.
 */
#include "settings/program_paths.h"

#include <system_error>

#include "settings/program_paths_parts.h"
#include "settings/utf8_path.h"

namespace tovel::settings {

namespace fs = std::filesystem;

std::optional<fs::path> detail::AbsoluteFolder(const EnvLookup& env, const std::string& name) {
    const std::optional<std::string> value = env(name);
    if (!value || value->empty()) return std::nullopt;
    if (!IsAbsoluteName(*value)) return std::nullopt;
    return PathFromUtf8(*value);
}

std::string ResolvePath(const std::string& folder, const std::string& name) {
    if (folder.empty() || !detail::IsRelativeName(name)) return name;
    const std::string joined = folder + detail::Separator() + name;
    // Root separators are copied untouched; after them a separator is written only when the last
    // character written is not one, so "/opt//x" joined with "a" gives "/opt/x/a".
    const std::size_t root = detail::RootSeparators(folder);
    std::string resolved(root, detail::Separator());
    resolved.reserve(joined.size());
    for (const char c : std::string_view(joined).substr(root)) {
        if (!detail::IsSeparator(c)) {
            resolved += c;
        } else if (resolved.empty() || resolved.back() != detail::Separator()) {
            resolved += detail::Separator();
        }
    }
    return resolved;
}

namespace {

// Whatever stands there under that name counts: the marker is looked at,
// never read, and an unreadable folder simply has none.
bool HasInstalledMarker(const fs::path& programFolder) {
    std::error_code error;
    return fs::exists(programFolder / kInstalledMarkerName, error);
}

}  // namespace

fs::path SettingsFilePath(const fs::path& programFolder, const EnvLookup& env) {
    // A relative or empty program folder, an install marker, or a folder the process cannot write
    // each send the file to the user's home; the writability test runs only when the first two
    // checks pass.
    if (detail::IsAbsoluteName(Utf8FromPath(programFolder)) && !HasInstalledMarker(programFolder) &&
        detail::IsWritableFolder(programFolder)) {
        return programFolder / kSettingsFileName;
    }
    if (std::optional<fs::path> home = detail::UserSettingsHome(env)) return *home / kConfigFolderName / kSettingsFileName;
    return programFolder / kSettingsFileName;
}

fs::path SettingsFilePath() { return SettingsFilePath(ProgramFolder(), detail::ProcessEnvironment); }

}  // namespace tovel::settings
