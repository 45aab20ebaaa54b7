#pragma once

#include <string>

namespace tovel::settings {

// Where an installed program's own data lies, relative to its folder
// (bin/): the shipped start-up sound is there on Linux, where a data file
// does not belong beside the executable.
inline constexpr char kInstalledDataFolder[] = "../share/canasta-tovel";

// The sound file a `SoundFile` setting names (UTF-8 text in and out).
// A relative name is taken relative to `programFolder` (ResolvePath), as
// where the program was unpacked or built; when no file is there it is
// looked for in the installed data folder. Answers the first that is a
// regular file; when neither is, the name beside the program, so that a
// message can say where it was looked for. An absolute name is answered
// unchanged, found or not.
std::string FindSoundFile(const std::string& programFolder, const std::string& name);

// True when `file` (UTF-8) is a regular file or a link to one.
bool IsSoundFilePresent(const std::string& file);

}  // namespace tovel::settings
