#pragma once

#include <filesystem>

#include "settings/program_paths.h"
#include "settings/settings.h"

namespace tovel::settings {

// The rules applied after every load, in this order:
// 1. playSpeed outside 1..10 becomes 2;
// 2. playTime below 6 turns alwaysPlayAgain on (a time limit means playing
//    game after game until it runs out).
// playTime outside 0..6 stays as it is; it arms no limit.
Settings NormaliseSettings(Settings values);

// Reads every setting from the INI file, then normalises. Never fails: a
// missing file, section or key gives the default of `Settings`; a
// non-numeric number reads as 0; a file that cannot be read (unreadable,
// not a regular file, over kMaxIniFileBytes, UTF-16) reads as all defaults.
Settings LoadSettings(const std::filesystem::path& iniFile);

// Writes every key, even at its default, in one atomic replacement of the
// file: the old file stays whole until the new one is complete. Other
// sections, keys, comments and the order of lines survive. Creates the
// file's folder when missing. `values` is written as given (not
// normalised); the caller reloads with LoadSettings to use them.
// Returns false, with the file untouched, when the file cannot be written
// or when the existing file could not be read (it is never replaced by one
// built from a partial reading). Nothing is reported to the user.
bool SaveSettings(const std::filesystem::path& iniFile, const Settings& values);

}  // namespace tovel::settings
