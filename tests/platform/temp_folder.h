#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tovel::platform::test {

// A fresh folder of its own under the system's temporary folder, removed
// with all it holds when the object goes, so that tests running side by
// side never share a file. Throws std::runtime_error when none can be made.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The path of a file named `name` in the folder, as a string.
    std::string File(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace tovel::platform::test
