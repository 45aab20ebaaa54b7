#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "settings/ini_document.h"

namespace tovel::settings {

// One key to write: its section, its key and the value as text.
struct IniEntry {
    std::string_view section;
    std::string_view key;
    std::string value;
};

// Access to one INI file with the behaviour of the private-profile
// functions (names without regard to case, first matching key wins,
// surrounding blanks and quotes trimmed from values; see IniDocument), on
// a file of our own that is replaced atomically on every write.
//
// A short-lived local object: the file is read once at construction and
// the reads answer from that reading; each write reads the file afresh,
// applies the change and replaces the file.
class CConfig {
public:
    explicit CConfig(std::filesystem::path iniFile);
    virtual ~CConfig() = default;
    CConfig(const CConfig&) = delete;
    CConfig& operator=(const CConfig&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // The integer of a key as GetPrivateProfileInt reads it (see
    // ini::ParseProfileInt): `fallback` when the key is missing or its value
    // empty, 0 when it is not a number.
    std::int32_t ReadInt(std::string_view section, std::string_view key, std::int32_t fallback) const;

    // The text of a key, or `fallback` when the key is missing; an empty
    // value reads as empty. Cut to ini::kMaxTextLength characters.
    std::string ReadText(std::string_view section, std::string_view key, std::string_view fallback) const;

    // Writes the value ("%d" for an integer). Each returns false, with the
    // file untouched, when the value or a name cannot be stored (a line end
    // in it, a text beyond ini::kMaxTextLength, ...; see ini::IsStorable*),
    // when the existing file could not be read, or when the file cannot be
    // replaced. A missing folder is created first.
    bool WriteInt(std::string_view section, std::string_view key, std::int32_t value);
    bool WriteText(std::string_view section, std::string_view key, std::string_view value);

    // Writes all entries, in order, with one replacement of the file: all of
    // them reach the file or none does. Fails as the single writes do.
    bool WriteAll(std::span<const IniEntry> entries);

private:
    std::filesystem::path path_;
    ini::IniDocument document_;  // the file as last read or written
};

}  // namespace tovel::settings
