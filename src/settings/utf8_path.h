#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tovel::settings {

// The program keeps file names as UTF-8 text (in the INI file, in the
// environment as read, in messages); std::filesystem::path holds them in
// the platform's own form. These two convert between the two explicitly, so
// that no name ever passes through a locale's or the ANSI code page's
// conversion, which would garble any name outside ASCII.
//
// Linux: a file name is bytes, so both pass the bytes through unchanged
// (a name that is not valid UTF-8 survives the round trip).
// Windows: UTF-8 <-> UTF-16. Neither throws: a byte sequence that is not
// UTF-8, or a lone surrogate in a wide name, becomes U+FFFD.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace tovel::settings
