/*
 * Implements the INI text rules: blank trimming, ASCII case-blind name comparison, integer reading
 * that saturates, and the checks a writer runs before it stores a section, key or value.
 * QuoteValue adds the quotes that UnquoteValue takes off, so a stored value reads back as written.
 */
#include "settings/ini_text.h"

#include <algorithm>
#include <limits>

namespace tovel::settings::ini {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The explicit length 3 keeps the NUL in the set; a plain literal would end at it.
bool HasLineEndOrNul(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }

bool HasSurroundingBlanks(std::string_view text) { return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back())); }

bool IsQuote(char c) { return c == '"' || c == '\''; }

bool HasSurroundingQuotes(std::string_view text) {
    // Needs at least two characters, so a lone quote is not taken as both its own opening and
    // closing quote.
    return text.size() >= 2 && IsQuote(text.front()) && text.back() == text.front();
}

}  // namespace

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool NamesEqual(std::string_view a, std::string_view b) {
    // Ranges of different length compare unequal; only A-Z fold, so other bytes must match
    // exactly.
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view UnquoteValue(std::string_view stored) {
    std::string_view value = TrimBlanks(stored);
    // Quotes are stripped after trimming, so blanks inside them survive: a stored ' " a " ' reads
    // back as " a ".
    if (HasSurroundingQuotes(value)) value = value.substr(1, value.size() - 2);
    return value;
}

std::int32_t ParseProfileInt(std::string_view value, std::int32_t fallback) {
    // Only an empty value gives the fallback; a value of blanks only, or with no leading digits,
    // gives 0.
    if (value.empty()) return fallback;
    std::size_t i = 0;
    while (i < value.size() && IsBlank(value[i])) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    // Accumulated as a magnitude in 64 bits and clamped as soon as it passes
    // the 32-bit range, so no digit string can overflow.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        // The cap is 2^31 rather than the maximum, so "-2147483648" reaches INT32_MIN exactly; a
        // positive value at the cap then clamps to INT32_MAX.
        magnitude = std::min(magnitude * 10 + (value[i] - '0'), kLimit);
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(signedValue, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string QuoteValue(std::string_view value) {
    // "x" is stored as it is, while " x" becomes "\" x\"" and "'a'" becomes "\"'a'\"", which
    // UnquoteValue turns back into 'a'.
    if (!HasSurroundingBlanks(value) && !HasSurroundingQuotes(value)) return std::string(value);
    std::string quoted = "\"";
    quoted.append(value).append("\"");
    return quoted;
}

bool IsStorableSection(std::string_view name) {
    return !name.empty() && !HasSurroundingBlanks(name) && !HasLineEndOrNul(name) && name.find(']') == std::string_view::npos;
}

bool IsStorableKey(std::string_view name) {
    return !name.empty() && !HasSurroundingBlanks(name) && !HasLineEndOrNul(name) && name.find('=') == std::string_view::npos &&
           name.front() != ';' && name.front() != '#' && name.front() != '[';
}

bool IsStorableValue(std::string_view value) { return value.size() <= kMaxTextLength && !HasLineEndOrNul(value); }

}  // namespace tovel::settings::ini
