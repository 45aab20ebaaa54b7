/*
 * Locates the start-up sound: first beside the program, then in the installed data folder, and
 * otherwise answers the path beside the program.
 */
#include "settings/sound_file.h"

#include <filesystem>
#include <system_error>

#include "settings/program_paths.h"
#include "settings/utf8_path.h"

namespace tovel::settings {

bool IsSoundFilePresent(const std::string& file) {
    std::error_code error;
    // The error_code form makes a missing or unreadable path answer false instead of throwing.
    return !file.empty() && std::filesystem::is_regular_file(PathFromUtf8(file), error);
}

std::string FindSoundFile(const std::string& programFolder, const std::string& name) {
    const std::string beside = ResolvePath(programFolder, name);
    // ResolvePath leaves a name that stands on its own unchanged.
    if (beside == name || IsSoundFilePresent(beside)) return beside;
    const std::string installed = ResolvePath(ResolvePath(programFolder, kInstalledDataFolder), name);
    return IsSoundFilePresent(installed) ? installed : beside;
}

}  // namespace tovel::settings
