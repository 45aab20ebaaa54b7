#pragma once

// What both platforms' ReadIniFile and ReplaceFileAtomically share. Private
// to the settings library.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "settings/ini_file.h"

namespace tovel::settings::ini::detail {

// Reads into `into` at most `size` bytes: the count read, 0 at the end of
// the file, nullopt on an error.
using ReadSome = std::function<std::optional<std::size_t>(char* into, std::size_t size)>;

// Reads to the end of the file, or answers nullopt on an error or when the
// file holds more than `limit` bytes (it may grow after its size was
// checked). Asks for `limit` + 1 bytes at most in all.
std::optional<std::string> ReadAtMost(const ReadSome& readSome, std::size_t limit);

// The answer for a file read whole (`bytes`) or not (nullopt): UTF-16 text
// is not ours to rewrite, so it counts as unreadable.
FileContents ContentsOf(std::optional<std::string> bytes);

// A fresh name for the temporary file beside `target`:
// ".<file name>.<random>.tmp" in the same folder.
std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target);

}  // namespace tovel::settings::ini::detail
