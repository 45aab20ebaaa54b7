#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tovel::settings {

// The settings file's name, the same wherever it lives.
inline constexpr char kSettingsFileName[] = "Tollivant.ini";
// The folder under the user's configuration home used when the program's
// own folder cannot be written or belongs to an installed copy.
inline constexpr char kConfigFolderName[] = "canasta-tovel";
// A file the Windows installer puts beside the programs. A per-user install
// lies in a folder its user may write, yet an installed program keeps its
// settings in the user's settings home, where an uninstall or a new version
// does not touch them; a portable copy carries no such file.
inline constexpr char kInstalledMarkerName[] = "installed-by-setup.txt";

// Answers the value of an environment variable (UTF-8), or nullopt when
// unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The folder of the running executable, without a trailing separator:
// from /proc/self/exe on Linux, from GetModuleFileNameW on Windows. Empty
// when the executable's path cannot be read.
std::filesystem::path ProgramFolder();

// A file name taken relative to a folder, as a sound file name is taken
// relative to the program folder. Both are UTF-8 text.
// - A name that stands on its own is returned unchanged. On Linux that is
//   an absolute name (starting with '/'). On Windows it is a name with a
//   drive letter ("C:\a.wav", "C:/a.wav", also the drive-relative
//   "C:a.wav") or one starting with a separator (a UNC name
//   "\\server\share\a.wav", or "\a.wav" on the current drive).
// - An empty `folder` leaves `name` as it is (relative to the working
//   directory), rather than anchoring it at the root.
// - Otherwise folder + separator + name, with every run of separators
//   collapsed to one; on Windows the two that begin a UNC folder stay.
// Separators: on Linux '/' only, a backslash being an ordinary character
// of a file name there; on Windows both '/' and '\', and the result has
// '\' throughout.
std::string ResolvePath(const std::string& folder, const std::string& name);

// Where the settings file is read and written. "Tollivant.ini" in
// `programFolder` when that is an absolute folder this process may create
// files in (on Windows a probe file is created and removed to find out,
// since only the folder's ACL can tell) and that holds no
// kInstalledMarkerName. Otherwise (an installed program)
// "canasta-tovel/Tollivant.ini" under the user's settings home:
// - Linux: $XDG_CONFIG_HOME, or $HOME/.config when XDG_CONFIG_HOME is
//   unset, empty or relative;
// - Windows: %APPDATA% (the roaming application data), when it is an
//   absolute path.
// When no absolute home is named the program folder is used anyway: loads
// then give defaults and saves fail quietly. `env` answers UTF-8 text. The
// same answer serves the load and the save, so the program reads what it
// wrote.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder, const EnvLookup& env);

// The same for the running program: ProgramFolder() and the process
// environment. On Linux a missing HOME falls back to the password
// database's home folder; on Windows a missing APPDATA to the system's
// roaming application data folder.
std::filesystem::path SettingsFilePath();

}  // namespace tovel::settings
