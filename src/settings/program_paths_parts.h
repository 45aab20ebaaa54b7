#pragma once

// The platform's side of program_paths: file-name syntax, writability and
// the user's settings home. Private to the settings library; each platform
// defines these in its own program_paths_*.cpp.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "settings/program_paths.h"

namespace tovel::settings::detail {

bool IsSeparator(char c);
// The separator a join writes.
char Separator();
// How many separators at the start of `folder` belong to its root and are
// kept as they are (the two of a Windows UNC name); the rest collapse.
std::size_t RootSeparators(std::string_view folder);
// Whether `name` is taken relative to a folder (see ResolvePath).
bool IsRelativeName(std::string_view name);
// Whether `name` (UTF-8) names the same file from any working directory:
// on Windows "C:\..." or a UNC name, which std::filesystem's is_absolute
// does not know in every library.
bool IsAbsoluteName(std::string_view name);

// Whether this process may create a file in `folder`.
bool IsWritableFolder(const std::filesystem::path& folder);
// The folder under which kConfigFolderName holds the settings file when the
// program folder cannot be written; nullopt when the environment names none.
std::optional<std::filesystem::path> UserSettingsHome(const EnvLookup& env);
// The running process's own lookup, with the platform's fallbacks.
std::optional<std::string> ProcessEnvironment(const std::string& name);

// An environment value (UTF-8) that names an absolute folder, else nullopt.
std::optional<std::filesystem::path> AbsoluteFolder(const EnvLookup& env, const std::string& name);

}  // namespace tovel::settings::detail
