// ReadIniFile and ReplaceFileAtomically on Win32 file handles (wide paths).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "settings/ini_file.h"
#include "settings/ini_file_parts.h"
#include "settings/unique_handle.h"

namespace tovel::settings::ini {
namespace {

namespace fs = std::filesystem;

// Others may read, write, rename or delete the file while it is open here,
// as they could with a POSIX descriptor open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The attributes a replacement carries over from the old file; read-only
// never gets here (such a file is not replaced).
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

std::optional<std::size_t> ReadSomeFrom(HANDLE file, char* into, std::size_t size) {
    DWORD n = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
    if (!::ReadFile(file, into, wanted, &n, nullptr)) return std::nullopt;
    return n;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), DWORD{1} << 30));
        DWORD n = 0;
        if (!::WriteFile(file, bytes.data(), chunk, &n, nullptr) || n == 0) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

// The path of the file behind `handle` with every symbolic link and
// junction resolved ("\\?\C:\..."); empty when the file system cannot say.
fs::path FinalPath(HANDLE handle) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) return {};
        if (n < buffer.size()) {
            buffer.resize(n);
            return fs::path(std::move(buffer));
        }
        buffer.resize(n);  // too small: n is the size needed
    }
}

// What stands at the path to replace.
struct OldFile {
    fs::path target;        // where the new file goes: the link's target for a link
    DWORD attributes = 0;   // its attributes; none when there is no old file
};

// The old file, followed through links; nullopt when it must not be
// replaced: not a regular file on disk, read-only, not writable by this
// process (its ACL), or not to be inspected at all.
std::optional<OldFile> InspectOldFile(const fs::path& file) {
    // Asking for write access lets the system check the ACL as POSIX
    // access(W_OK) checks the mode; nothing is written through this handle.
    // Backup semantics let a folder open, so that it is refused below rather
    // than by a misleading error.
    const UniqueHandle handle(::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_DATA, kShareAll, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!handle) {
        if (IsMissing(::GetLastError())) return OldFile{file, 0};
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle.Get(), &info)) {
        return std::nullopt;
    }
    // The attribute is checked as well as the access: Wine run by root opens
    // a read-only file for writing.
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return std::nullopt;
    // Where the final path cannot be had, the link itself is replaced: still
    // a whole file, only no longer the link's target.
    fs::path target = FinalPath(handle.Get());
    return OldFile{target.empty() ? file : std::move(target), info.dwFileAttributes};
}

// A new, empty file beside the target, removed again unless moved.
class TemporaryFile {
public:
    TemporaryFile(const fs::path& target, DWORD attributes) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            fs::path candidate = detail::TemporaryNameBeside(target);
            handle_ = UniqueHandle(::CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr));
            if (handle_) {
                path_ = std::move(candidate);
                return;
            }
            const DWORD error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return;
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        handle_.Close();
        if (!path_.empty()) ::DeleteFileW(path_.c_str());
    }

    bool Created() const { return !path_.empty(); }
    HANDLE Handle() const { return handle_.Get(); }
    bool Close() { return handle_.Close(); }
    // Write-through: the move is on disk when this returns, as the folder's
    // fsync makes it on POSIX.
    bool MoveTo(const fs::path& target) {
        if (!::MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return false;
        path_.clear();
        return true;
    }

private:
    fs::path path_;  // empty when not created, or once moved
    UniqueHandle handle_;
};

}  // namespace

FileContents ReadIniFile(const fs::path& file) {
    const UniqueHandle handle(
        ::CreateFileW(file.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    // A folder does not open without backup semantics: access denied, so
    // it is unreadable, not missing.
    if (!handle) return {IsMissing(::GetLastError()) ? FileStatus::Missing : FileStatus::Unreadable, {}};
    // Devices and pipes are refused before any read, which could block.
    LARGE_INTEGER size{};
    if (::GetFileType(handle.Get()) != FILE_TYPE_DISK || !::GetFileSizeEx(handle.Get(), &size) || size.QuadPart < 0 ||
        static_cast<std::uint64_t>(size.QuadPart) > kMaxIniFileBytes) {
        return {FileStatus::Unreadable, {}};
    }
    return detail::ContentsOf(detail::ReadAtMost(
        [&handle](char* into, std::size_t wanted) { return ReadSomeFrom(handle.Get(), into, wanted); }, kMaxIniFileBytes));
}

bool ReplaceFileAtomically(const fs::path& file, std::string_view bytes) {
    if (!file.has_filename()) return false;
    const std::optional<OldFile> old = InspectOldFile(file);
    if (!old) return false;
    const DWORD attributes = old->attributes & kKeptAttributes;
    TemporaryFile temporary(old->target, attributes != 0 ? attributes : FILE_ATTRIBUTE_NORMAL);
    if (!temporary.Created()) return false;
    if (!WriteAll(temporary.Handle(), bytes) || !::FlushFileBuffers(temporary.Handle()) || !temporary.Close()) return false;
    return temporary.MoveTo(old->target);
}

}  // namespace tovel::settings::ini
