#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tovel::settings {

// The settings file's name, the same wherever it lives.
inline constexpr char kSettingsFileName[] = "Tollivant.ini";
// The folder under the user's configuration home used when the program's
// own folder cannot be written.
inline constexpr char kConfigFolderName[] = "canasta-tovel";

// Answers the value of an environment variable, or nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The folder of the running executable (from /proc/self/exe), without a
// trailing '/'. Empty when the executable's path cannot be read.
std::filesystem::path ProgramFolder();

// A file name taken relative to a folder, as a sound file name is taken
// relative to the program folder:
// - an absolute `name` (starting with '/') is returned unchanged;
// - an empty `folder` leaves `name` as it is (relative to the working
//   directory), rather than anchoring it at the root;
// - otherwise folder + '/' + name, with every run of '/' collapsed to one.
// '/' is the only separator: a backslash is an ordinary character of a file
// name here, as it is to the Linux file system.
std::string ResolvePath(const std::string& folder, const std::string& name);

// Where the settings file is read and written. "Tollivant.ini" in
// `programFolder` when that is an absolute folder this process may write in;
// otherwise (an installed program) "canasta-tovel/Tollivant.ini" under
// $XDG_CONFIG_HOME, or under $HOME/.config when XDG_CONFIG_HOME is unset,
// empty or relative. When neither gives an absolute folder the program
// folder is used anyway: loads then give defaults and saves fail quietly.
// The same answer serves the load and the save, so the program reads what
// it wrote.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder, const EnvLookup& env);

// The same for the running program: ProgramFolder() and the process
// environment (HOME falls back to the password database's home folder).
std::filesystem::path SettingsFilePath();

}  // namespace tovel::settings
