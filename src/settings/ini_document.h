#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovel::settings::ini {

// An INI file held as its lines, byte for byte, so that a file read and
// written back is unchanged except for the keys set. Any bytes parse: what
// is not a section header or a "key=value" line (comments, blank lines,
// lines without '=', binary garbage) is kept and otherwise ignored.
//
// Reading follows the private-profile functions:
// - a section header is '[' name ']' (blanks around it and around the name
//   are ignored, and so is anything after the ']');
// - a key line is key '=' value; the key is the text before the first '='
//   and the value the text after it, both trimmed of blanks;
// - lines whose first non-blank character is ';' or '#' are comments;
// - lines before the first header belong to no section;
// - names compare without regard to ASCII case; when a section name occurs
//   more than once its parts count as one section, in file order; the first
//   matching key wins.
// Lines end with LF, CRLF or a lone CR; each keeps its own ending, and a
// new line takes that of the line before it (LF in an empty document). A
// UTF-8 byte order mark is kept and not part of the first line.
class IniDocument {
public:
    IniDocument() = default;

    static IniDocument Parse(std::string_view bytes);
    std::string Serialize() const;

    // The value of the first matching key, unquoted (see UnquoteValue), or
    // nullopt when the section or the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Sets a key: replaces the value of the first matching key in place
    // (the text up to its '=' stays as it was), else appends "key=value" after
    // the last non-blank line of the first part of the section, else appends
    // the section with the key at the end of the document. Returns false,
    // leaving the document unchanged, when a name or the value is not
    // storable (IsStorableSection, IsStorableKey, IsStorableValue).
    bool Set(std::string_view section, std::string_view key, std::string_view value);

private:
    struct Line {
        std::string text;  // without its line end
        std::string end;   // "\n", "\r\n", "\r", or "" for a last line without one
    };

    std::optional<std::size_t> FindKeyLine(std::string_view section, std::string_view key) const;
    std::optional<std::size_t> FindSectionHeader(std::string_view section) const;
    std::size_t EndOfSectionPart(std::size_t header) const;
    void InsertLine(std::size_t at, std::string text);
    std::string FirstLineEnd() const;

    bool byteOrderMark_ = false;
    std::vector<Line> lines_;
};

}  // namespace tovel::settings::ini
