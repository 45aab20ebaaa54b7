#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tovel::settings::test {

// A fresh folder under the system's temporary folder, removed with all it
// holds when the object goes (write protection that a test left on a file
// or folder in it is lifted first).
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& file, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& file);
// The names in a folder (UTF-8), sorted.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);
#ifndef _WIN32
// Permission checks do not stop root, so tests of them skip there.
bool RunningAsRoot();
#endif

}  // namespace tovel::settings::test
