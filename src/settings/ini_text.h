#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text rules of a private-profile INI file: how names compare, how a
// stored value is trimmed and unquoted, how a number is read, and what a
// writer may store so that it reads back the same.
namespace tovel::settings::ini {

// The longest text a read returns; longer values are cut to this length.
inline constexpr std::size_t kMaxTextLength = 32767;

// Space, tab, vertical tab and form feed: what surrounds names and values.
// (Line ends never occur inside a line.)
bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);

// Section and key names compare without regard to ASCII case.
bool NamesEqual(std::string_view a, std::string_view b);

// A value as stored after the first '=' of its line, as a reader sees it:
// surrounding blanks removed, then one pair of matching surrounding quotes
// (" or ') removed.
std::string_view UnquoteValue(std::string_view stored);

// The integer of a value as GetPrivateProfileInt reads it: an empty value
// gives `fallback`; otherwise leading blanks, an optional sign and the
// leading decimal digits (none: 0). Values beyond the 32-bit range saturate.
std::int32_t ParseProfileInt(std::string_view value, std::int32_t fallback);

// What a writer stores for `value` so that UnquoteValue gives it back:
// quoted when it has surrounding blanks or surrounding matching quotes.
std::string QuoteValue(std::string_view value);

// Whether a name or value can be stored so that a reader finds it again.
// Section: not empty, no surrounding blanks, no ']', line end or NUL.
// Key: not empty, no surrounding blanks, no '=', line end or NUL, and not
// starting with ';', '#' or '[' (a comment or a section header).
// Value: at most kMaxTextLength characters, no line end or NUL.
bool IsStorableSection(std::string_view name);
bool IsStorableKey(std::string_view name);
bool IsStorableValue(std::string_view value);

}  // namespace tovel::settings::ini
