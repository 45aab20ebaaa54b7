#pragma once

#include <string>
#include <string_view>

namespace tovel::platform {

// The Win32 API speaks UTF-16 (the W functions); the rest of the program
// speaks UTF-8. Malformed input (a lone surrogate in a window title, bytes
// that are not UTF-8) becomes U+FFFD instead of failing the whole string.
std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromUtf8(std::string_view text);

}  // namespace tovel::platform
