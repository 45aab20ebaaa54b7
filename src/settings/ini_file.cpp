/*
 * Holds what both platforms' file code shares: a bounded read loop, the decision whether the bytes
 * read are usable, and a name for the temporary file.
 */
#include "settings/ini_file.h"

#include <algorithm>

#include "settings/ini_file_parts.h"
#include "settings/random_tag.h"
#include "settings/utf8_path.h"

namespace tovel::settings::ini::detail {
namespace {

bool IsUtf16(std::string_view bytes) { return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"); }

}  // namespace

std::optional<std::string> ReadAtMost(const ReadSome& readSome, std::size_t limit) {
    constexpr std::size_t kChunk = 64 * 1024;
    std::string bytes;
    // Each request is capped so that at most limit + 1 bytes are read; reaching that size ends the
    // loop and means the file grew past the limit. With the 4 MiB limit the loop stops after
    // 4194305 bytes.
    while (bytes.size() <= limit) {
        const std::size_t used = bytes.size();
        const std::size_t wanted = std::min(kChunk, limit + 1 - used);
        bytes.resize(used + wanted);
        const std::optional<std::size_t> n = readSome(bytes.data() + used, wanted);
        if (!n) return std::nullopt;
        bytes.resize(used + *n);
        if (*n == 0) return bytes;
    }
    return std::nullopt;
}

FileContents ContentsOf(std::optional<std::string> bytes) {
    if (!bytes || IsUtf16(*bytes)) return {FileStatus::Unreadable, {}};
    return {FileStatus::Read, std::move(*bytes)};
}

std::filesystem::path TemporaryNameBeside(const std::filesystem::path& target) {
    std::string tag = ".";
    tag.append(RandomTag()).append(".tmp");
    std::filesystem::path name = PathFromUtf8(".");
    name += target.filename();
    name += PathFromUtf8(tag);
    return target.parent_path() / name;
}

}  // namespace tovel::settings::ini::detail
