#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tovel::settings::ini {

// A settings file is well under a kibibyte; anything beyond this is not
// one, and is neither read nor replaced.
inline constexpr std::size_t kMaxIniFileBytes = 4u << 20;

enum class FileStatus {
    Missing,     // no such file (or its folder is missing): start from nothing
    Read,        // `bytes` holds the whole file
    Unreadable,  // exists but cannot be used: not a regular file, no access,
                 // larger than kMaxIniFileBytes, a read error, or UTF-16
                 // text; it must not be replaced
};

struct FileContents {
    FileStatus status = FileStatus::Missing;
    std::string bytes;
};

// Reads a whole file of at most kMaxIniFileBytes. Never blocks on a FIFO,
// pipe or device (it is refused before any read), and never reads more
// than kMaxIniFileBytes + 1 bytes. On Windows the file is opened sharing
// read, write and delete, and a file that another program holds locked is
// Unreadable, not Missing.
FileContents ReadIniFile(const std::filesystem::path& file);

// Replaces `file` with `bytes` so that the file is at every moment either
// the old one or the new one, whole: the bytes go to a new file in the same
// folder, are flushed to disk, and the new file is renamed over the old
// (on Windows MoveFileExW, replacing and writing through).
// A symbolic link is followed and its target replaced.
// What carries over from the old file: on POSIX its permission bits (and,
// where allowed, its owner); on Windows its hidden, system and
// not-indexed attributes, while the new file's ACL is inherited from the
// folder rather than copied.
// Returns false, leaving the old file as it was and no temporary file
// behind, when any step fails, when the old file is not a regular file, or
// when it is write-protected for this process (POSIX: no write permission;
// Windows: the read-only attribute, or an ACL that denies writing).
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace tovel::settings::ini
