/*
 * Sorts one INI line into a section header, a key line or neither; names come back trimmed, and a
 * key's value comes back as an offset into the line.
 */
#include "settings/ini_line.h"

#include "settings/ini_text.h"

namespace tovel::settings::ini {

IniLine ClassifyLine(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return {};
    if (trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        if (close == std::string_view::npos) return {};
        return {IniLine::Kind::Section, TrimBlanks(trimmed.substr(1, close - 1)), 0};
    }
    // The search runs on the untrimmed text, so for "  k = v" valueStart is 5, an offset into the
    // caller's whole line.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return {};
    return {IniLine::Kind::Key, TrimBlanks(text.substr(0, equals)), equals + 1};
}

}  // namespace tovel::settings::ini
