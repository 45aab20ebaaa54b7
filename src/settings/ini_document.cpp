/*
 * Keeps an INI file as a list of lines, each with its own line end, so that Parse followed by
 * Serialize gives back the same bytes. Find and Set locate lines through ClassifyLine and the
 * case-blind NamesEqual. Set changes a value in place, or adds lines through InsertLine, which
 * takes line ends from the neighbouring lines. No line is reordered or removed, so every line Set
 * does not touch reaches Serialize unchanged.
 */
#include "settings/ini_document.h"

#include "settings/ini_line.h"
#include "settings/ini_text.h"

namespace tovel::settings::ini {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlankLine(std::string_view text) { return TrimBlanks(text).empty(); }

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
    IniDocument document;
    // The mark is dropped before splitting so it does not become part of the first line's text;
    // Serialize puts it back.
    if (bytes.starts_with(kByteOrderMark)) {
        document.byteOrderMark_ = true;
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // A trailing line end leaves nothing to split, so "a\n" gives one line, not an empty second
    // one.
    while (!bytes.empty()) {
        const std::size_t end = bytes.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            document.lines_.push_back({std::string(bytes), ""});
            break;
        }
        // A CR directly followed by LF is one CRLF end; any other CR or LF ends the line alone.
        // For "a\r\nb\rc" this gives ("a", CRLF), ("b", CR), ("c", no end).
        const std::size_t endLength = (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
        document.lines_.push_back({std::string(bytes.substr(0, end)), std::string(bytes.substr(end, endLength))});
        bytes.remove_prefix(end + endLength);
    }
    return document;
}

std::string IniDocument::Serialize() const {
    std::string bytes = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
    for (const Line& line : lines_) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}

std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
    const std::optional<std::size_t> at = FindKeyLine(section, key);
    if (!at) return std::nullopt;
    const std::string_view text = lines_[*at].text;
    return std::string(UnquoteValue(text.substr(ClassifyLine(text).valueStart)));
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
    // All checks come before any change, so a false return leaves the lines as they were.
    if (!IsStorableSection(section) || !IsStorableKey(key) || !IsStorableValue(value)) return false;
    const std::string stored = QuoteValue(value);
    if (const std::optional<std::size_t> at = FindKeyLine(section, key)) {
        std::string& text = lines_[*at].text;
        text.resize(ClassifyLine(text).valueStart);
        text += stored;
        return true;
    }
    std::string keyLine = std::string(key) + "=" + stored;
    if (const std::optional<std::size_t> header = FindSectionHeader(section)) {
        std::size_t last = *header;
        // Inserting after the last non-blank line keeps the blank lines that separate this part
        // from the next header below the new key: in "[a]", "x=1", "", "[b]" the key goes at index
        // 2, before the blank line.
        const std::size_t end = EndOfSectionPart(*header);
        for (std::size_t i = *header + 1; i < end; ++i) {
            if (!IsBlankLine(lines_[i].text)) last = i;
        }
        InsertLine(last + 1, std::move(keyLine));
        return true;
    }
    // A new section goes at the end, set off by a blank line.
    if (!lines_.empty() && !IsBlankLine(lines_.back().text)) InsertLine(lines_.size(), "");
    std::string header = "[";
    header.append(section).append("]");
    InsertLine(lines_.size(), std::move(header));
    InsertLine(lines_.size(), std::move(keyLine));
    return true;
}

// inSection is reset at every header, so keys in a later part of the same section are found too,
// and lines before the first header never match.
std::optional<std::size_t> IniDocument::FindKeyLine(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const IniLine line = ClassifyLine(lines_[i].text);
        if (line.kind == IniLine::Kind::Section) {
            inSection = NamesEqual(line.name, section);
        } else if (inSection && line.kind == IniLine::Kind::Key && NamesEqual(line.name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindSectionHeader(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const IniLine line = ClassifyLine(lines_[i].text);
        if (line.kind == IniLine::Kind::Section && NamesEqual(line.name, section)) return i;
    }
    return std::nullopt;
}

std::size_t IniDocument::EndOfSectionPart(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && ClassifyLine(lines_[i].text).kind != IniLine::Kind::Section) ++i;
    return i;
}

void IniDocument::InsertLine(std::size_t at, std::string text) {
    // A new line ends as the line before it does, so that a lone CR before
    // it and an LF after it never merge into one CRLF; only the last line
    // can lack an end, and it takes that of the file's first line.
    if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = FirstLineEnd();
    std::string end = at > 0 ? lines_[at - 1].end : FirstLineEnd();
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), std::move(end)});
}

// The first non-empty line end in the document; LF when there is none, as in an empty document or
// a single line without an end.
std::string IniDocument::FirstLineEnd() const {
    for (const Line& line : lines_) {
        if (!line.end.empty()) return line.end;
    }
    return "\n";
}

}  // namespace tovel::settings::ini
