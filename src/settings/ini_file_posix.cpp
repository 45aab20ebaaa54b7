// ReadIniFile and ReplaceFileAtomically on POSIX file descriptors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>

#include "settings/ini_file.h"
#include "settings/ini_file_parts.h"
#include "settings/unique_fd.h"

namespace tovel::settings::ini {
namespace {

namespace fs = std::filesystem;

// Retries when a signal interrupts the read, so that only a real error becomes nullopt.
std::optional<std::size_t> ReadSomeFrom(int fd, char* into, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR) return std::nullopt;
    }
}

// A write may store fewer bytes than asked, so the rest is written again; a zero count is a
// failure rather than a loop without progress.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A new, empty file beside the target, removed again unless renamed.
class TemporaryFile {
public:
    explicit TemporaryFile(const fs::path& target) {
        for (int attempt = 0; attempt < 16; ++attempt) {
            fs::path candidate = detail::TemporaryNameBeside(target);
            // O_EXCL refuses an existing name, so no other file is ever overwritten; only a name
            // clash (EEXIST) tries another of up to 16 names, and any other error leaves Created()
            // false.
            fd_ = UniqueFd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (fd_) {
                path_ = std::move(candidate);
                return;
            }
            if (errno != EEXIST) return;
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removing the file unless it was renamed means every early return in ReplaceFileAtomically
    // leaves no temporary file behind.
    ~TemporaryFile() {
        fd_.Close();
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    bool Created() const { return !path_.empty(); }
    int Fd() const { return fd_.Get(); }
    bool Close() { return fd_.Close(); }
    bool RenameTo(const fs::path& target) {
        // rename replaces the target in one step only within one file system, which is why the
        // temporary file is made in the target's folder.
        if (::rename(path_.c_str(), target.c_str()) != 0) return false;
        path_.clear();
        return true;
    }

private:
    fs::path path_;  // empty when not created, or once renamed
    UniqueFd fd_;
};

void CopyOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not root: the new file stays ours, as the old one most likely was.
    }
    // The mask keeps the permission bits together with setuid, setgid and sticky, dropping the
    // file-type bits of st_mode.
    if (::fchmod(fd, old.st_mode & 07777) != 0) {
        // Keeps the default mode; the contents matter more.
    }
}

void SyncFolder(const fs::path& folder) {
    // Makes the rename itself durable; a folder that cannot be opened just
    // leaves that to the system.
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd && ::fsync(fd.Get()) != 0) {
        // The new file is in place either way.
    }
}

fs::path FollowLink(const fs::path& file) {
    std::error_code error;
    if (!fs::is_symlink(file, error)) return file;
    const fs::path target = fs::weakly_canonical(file, error);
    return error ? fs::path() : target;
}

}  // namespace

FileContents ReadIniFile(const fs::path& file) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer, and O_NOCTTY keeps a
    // terminal from becoming the controlling one; the S_ISREG check below then refuses both.
    const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd) return {(errno == ENOENT || errno == ENOTDIR) ? FileStatus::Missing : FileStatus::Unreadable, {}};
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > kMaxIniFileBytes) {
        return {FileStatus::Unreadable, {}};
    }
    return detail::ContentsOf(detail::ReadAtMost(
        [&fd](char* into, std::size_t size) { return ReadSomeFrom(fd.Get(), into, size); }, kMaxIniFileBytes));
}

bool ReplaceFileAtomically(const fs::path& file, std::string_view bytes) {
    const fs::path target = FollowLink(file);
    if (target.empty() || !target.has_filename()) return false;
    struct stat old {};
    const bool hasOld = ::stat(target.c_str(), &old) == 0;
    // A stat failing for any reason but a missing file leaves it unknown what stands there, so
    // nothing is replaced.
    if (!hasOld && errno != ENOENT) return false;
    if (hasOld && (!S_ISREG(old.st_mode) || ::access(target.c_str(), W_OK) != 0)) return false;

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    TemporaryFile temporary(folder / target.filename());
    if (!temporary.Created()) return false;
    if (hasOld) CopyOwnerAndMode(temporary.Fd(), old);
    // The data is synced before the rename, so the name never points at a file whose bytes have
    // not reached the disk; a failing close is treated as a failed write.
    if (!WriteAll(temporary.Fd(), bytes) || ::fsync(temporary.Fd()) != 0 || !temporary.Close()) return false;
    if (!temporary.RenameTo(target)) return false;
    SyncFolder(folder);
    return true;
}

}  // namespace tovel::settings::ini
