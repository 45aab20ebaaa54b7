#include "platform/wayland_browsers.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace tovel::platform {
namespace {

// The file names of Chromium-family browsers on Linux: Debian's and other
// distributions' Chromium, Google Chrome (/opt/google/chrome/chrome) and
// Microsoft Edge (/opt/microsoft/msedge/msedge), and the wrappers of the
// last two, whose release channels add a suffix (google-chrome-beta,
// microsoft-edge-dev).
constexpr std::array<std::string_view, 4> kBrowserPrograms = {"chromium", "chromium-browser", "chrome", "msedge"};
constexpr std::array<std::string_view, 2> kBrowserWrappers = {"google-chrome", "microsoft-edge"};

bool IsBrowserProgram(std::string_view path) {
    const auto slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto named = [&](std::string_view program) { return name == program; };
    const auto wrapper = [&](std::string_view program) {
        return name == program || (name.starts_with(program) && name.size() > program.size() + 1 &&
                                   name[program.size()] == '-');
    };
    return std::any_of(kBrowserPrograms.begin(), kBrowserPrograms.end(), named) ||
           std::any_of(kBrowserWrappers.begin(), kBrowserWrappers.end(), wrapper);
}

// The arguments of a command line, split at NULs and spaces.
std::vector<std::string_view> Arguments(std::string_view cmdline) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= cmdline.size(); ++i) {
        if (i == cmdline.size() || cmdline[i] == '\0' || cmdline[i] == ' ') {
            if (i > start) out.push_back(cmdline.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool IsWaylandSession(std::string_view sessionType, std::string_view waylandDisplay) {
    return sessionType == "wayland" || !waylandDisplay.empty();
}

bool IsWaylandBrowserGpuProcess(std::string_view cmdline) {
    const auto args = Arguments(cmdline);
    if (args.empty() || !IsBrowserProgram(args.front())) return false;
    const auto has = [&](std::string_view wanted) { return std::find(args.begin(), args.end(), wanted) != args.end(); };
    return has("--type=gpu-process") && has("--ozone-platform=wayland");
}

pid_t ParentFromStat(std::string_view stat) {
    // "PID (NAME) STATE PPID ...": NAME is the program's own and may hold
    // anything, so the fields are counted from the last parenthesis.
    const auto close = stat.rfind(')');
    if (close == std::string_view::npos) return -1;
    const auto fields = Arguments(stat.substr(close + 1));
    if (fields.size() < 2) return -1;
    pid_t parent = -1;
    const auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), parent);
    return error == std::errc{} && end == fields[1].data() + fields[1].size() ? parent : -1;
}

std::vector<pid_t> WaylandBrowserProcesses(const std::filesystem::path& procRoot, uid_t user) {
    std::vector<pid_t> browsers;
    // Stepped with error codes: the desktop's operations never throw, and a
    // process table read while processes come and go is no error.
    std::error_code error;
    for (std::filesystem::directory_iterator it(procRoot, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        struct stat info {};
        if (::stat(entry.path().c_str(), &info) != 0 || info.st_uid != user) continue;
        if (!IsWaylandBrowserGpuProcess(ReadFile(entry.path() / "cmdline"))) continue;
        const pid_t parent = ParentFromStat(ReadFile(entry.path() / "stat"));
        if (parent > 0) browsers.push_back(parent);
    }
    std::sort(browsers.begin(), browsers.end());
    browsers.erase(std::unique(browsers.begin(), browsers.end()), browsers.end());
    return browsers;
}

bool AnyBrowserWithoutWindow(const std::vector<pid_t>& browsers, const std::vector<pid_t>& windowProcesses) {
    return std::any_of(browsers.begin(), browsers.end(), [&](pid_t browser) {
        return !std::binary_search(windowProcesses.begin(), windowProcesses.end(), browser);
    });
}

}  // namespace tovel::platform
