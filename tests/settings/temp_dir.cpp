/*
 * Makes a scratch folder with a random name under the system's temporary folder and deletes it,
 * with everything in it, when the TempDir goes away. The free helpers around it write and read
 * files byte for byte, list a folder's names in sorted order, and on POSIX tell whether the
 * process runs as root.
 */
#include "temp_dir.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "settings/random_tag.h"
#include "settings/utf8_path.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace tovel::settings::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    const fs::path base = fs::temp_directory_path();
    // create_directory returns false for a name that already exists, so a clash just tries a new
    // tag; after 64 clashes the constructor throws.
    for (int attempt = 0; attempt < 64; ++attempt) {
        fs::path candidate = base / PathFromUtf8("tovel-settings-" + RandomTag());
        if (fs::create_directory(candidate)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("no fresh folder under " + Utf8FromPath(base));
}

TempDir::~TempDir() {
    // Every call below takes this error_code, so a failed step is skipped instead of throwing out
    // of the destructor.
    std::error_code error;
    // Tests may leave folders without write access (POSIX) or read-only
    // files (Windows, which will not delete them) behind. Links are left
    // alone: the change would reach their targets.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_, error)) {
        if (!entry.is_symlink(error)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    // The iterator visits only what lies under path_, so the folder itself is made writable here.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    // Binary mode keeps the bytes as given, with no newline translation; trunc replaces any older
    // content.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open and a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + Utf8FromPath(file));
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + Utf8FromPath(file));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FolderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(Utf8FromPath(entry.path().filename()));
    // Sorted because directory_iterator yields entries in no set order.
    std::ranges::sort(names);
    return names;
}

#ifndef _WIN32
bool RunningAsRoot() { return ::geteuid() == 0; }
#endif

}  // namespace tovel::settings::test
