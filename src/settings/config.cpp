#include "settings/config.h"

#include <system_error>
#include <utility>

#include "settings/ini_file.h"
#include "settings/ini_text.h"

namespace tovel::settings {
namespace {

// The document a write starts from: the file as it is now, or nothing when
// there is no file yet; nullopt when the file exists but could not be read
// whole, so that a write never replaces it with a partial copy.
std::optional<ini::IniDocument> CurrentDocument(const std::filesystem::path& file) {
    ini::FileContents contents = ini::ReadIniFile(file);
    switch (contents.status) {
        case ini::FileStatus::Missing: return ini::IniDocument();
        case ini::FileStatus::Read: return ini::IniDocument::Parse(contents.bytes);
        case ini::FileStatus::Unreadable: break;
    }
    return std::nullopt;
}

bool EnsureFolder(const std::filesystem::path& file) {
    if (!file.has_parent_path()) return true;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return !error;
}

}  // namespace

CConfig::CConfig(std::filesystem::path iniFile) : path_(std::move(iniFile)) {
    ini::FileContents contents = ini::ReadIniFile(path_);
    if (contents.status == ini::FileStatus::Read) document_ = ini::IniDocument::Parse(contents.bytes);
}

std::int32_t CConfig::ReadInt(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const std::optional<std::string> value = document_.Find(section, key);
    return value ? ini::ParseProfileInt(*value, fallback) : fallback;
}

std::string CConfig::ReadText(std::string_view section, std::string_view key, std::string_view fallback) const {
    std::string text = document_.Find(section, key).value_or(std::string(fallback));
    if (text.size() > ini::kMaxTextLength) text.resize(ini::kMaxTextLength);
    return text;
}

bool CConfig::WriteInt(std::string_view section, std::string_view key, std::int32_t value) {
    return WriteText(section, key, std::to_string(value));
}

bool CConfig::WriteText(std::string_view section, std::string_view key, std::string_view value) {
    const IniEntry entry{section, key, std::string(value)};
    return WriteAll(std::span(&entry, 1));
}

bool CConfig::WriteAll(std::span<const IniEntry> entries) {
    std::optional<ini::IniDocument> document = CurrentDocument(path_);
    if (!document) return false;
    for (const IniEntry& entry : entries) {
        if (!document->Set(entry.section, entry.key, entry.value)) return false;
    }
    const std::string bytes = document->Serialize();
    if (bytes.size() > ini::kMaxIniFileBytes) return false;  // it could not be read back
    if (!EnsureFolder(path_) || !ini::ReplaceFileAtomically(path_, bytes)) return false;
    document_ = std::move(*document);
    return true;
}

}  // namespace tovel::settings
