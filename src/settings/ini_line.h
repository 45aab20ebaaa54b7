#pragma once

#include <cstddef>
#include <string_view>

namespace tovel::settings::ini {

// What one line of an INI file is to a reader.
struct IniLine {
    enum class Kind { Other, Section, Key };
    Kind kind = Kind::Other;
    std::string_view name;      // the section name or the key, trimmed
    std::size_t valueStart = 0; // Key only: offset just after the first '='
};

// Classifies one line (without its line end); views point into `text`.
// Blank lines, comments (';' or '#' first), a '[' without ']' and lines
// without '=' are Other.
IniLine ClassifyLine(std::string_view text);

}  // namespace tovel::settings::ini
