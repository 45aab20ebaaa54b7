#include "platform/wayland_browsers.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "temp_folder.h"

namespace tovel::platform {
namespace {

using namespace std::string_literals;

TEST(WaylandBrowsers, ASessionIsWaylandByItsTypeOrItsDisplay) {
    EXPECT_TRUE(IsWaylandSession("wayland", ""));
    EXPECT_TRUE(IsWaylandSession("", "wayland-0"));
    EXPECT_TRUE(IsWaylandSession("x11", "wayland-0")) << "a Wayland display is there to be used";
    EXPECT_FALSE(IsWaylandSession("x11", ""));
    EXPECT_FALSE(IsWaylandSession("", ""));
    EXPECT_FALSE(IsWaylandSession("tty", ""));
}

TEST(WaylandBrowsers, OnlyTheGpuProcessOfAChromiumFamilyBrowserOnWayland) {
    struct Case {
        std::string cmdline;
        bool expected;
    };
    const Case cases[] = {
        // As /proc shows them: NUL-separated, or one string where the process
        // rewrote its title (with spaces inside an argument's value).
        {"/usr/lib/chromium/chromium\0--type=gpu-process\0--ozone-platform=wayland\0--no-sandbox\0"s, true},
        {"/usr/lib/chromium/chromium --type=gpu-process --enable-crash-reporter=,built on Debian GNU/Linux 12 "
         "(bookworm) --ozone-platform=wayland --user-data-dir=/tmp/p"s,
         true},
        {"/opt/google/chrome/chrome\0--type=gpu-process\0--ozone-platform=wayland\0"s, true},
        {"/opt/microsoft/msedge/msedge\0--type=gpu-process\0--ozone-platform=wayland\0"s, true},
        {"google-chrome-beta\0--type=gpu-process\0--ozone-platform=wayland\0"s, true},
        {"chromium-browser\0--type=gpu-process\0--ozone-platform=wayland\0"s, true},
        // Under Xwayland, within reach.
        {"/usr/lib/chromium/chromium\0--type=gpu-process\0--ozone-platform=x11\0"s, false},
        // The browser process itself and its renderers: the GPU process alone
        // tells, whether the platform was asked for or chosen.
        {"/usr/lib/chromium/chromium\0--ozone-platform=wayland\0--app=http://x/\0"s, false},
        {"/usr/lib/chromium/chromium\0--type=renderer\0--ozone-platform=wayland\0"s, false},
        // An Electron application is Chromium inside, but no browser.
        {"/usr/share/code/code\0--type=gpu-process\0--ozone-platform=wayland\0"s, false},
        {"/usr/bin/chromiumish\0--type=gpu-process\0--ozone-platform=wayland\0"s, false},
        {"google-chrome-\0--type=gpu-process\0--ozone-platform=wayland\0"s, false},
        {"--type=gpu-process --ozone-platform=wayland"s, false},
        {""s, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWaylandBrowserGpuProcess(c.cmdline), c.expected) << c.cmdline;
}

TEST(WaylandBrowsers, TheParentIsReadPastAProgramNameWithSpacesAndParentheses) {
    EXPECT_EQ(ParentFromStat("4321 (chromium) S 4300 4300 4300 0 -1"), 4300);
    EXPECT_EQ(ParentFromStat("4321 (Web (Content) x) S 77 1 1"), 77);
    EXPECT_EQ(ParentFromStat("4321 (chromium) S"), -1);
    EXPECT_EQ(ParentFromStat("4321 (chromium) S 12x"), -1);
    EXPECT_EQ(ParentFromStat(""), -1);
}

class ProcessTable : public ::testing::Test {
protected:
    void AddProcess(const std::string& pid, const std::string& cmdline, const std::string& parent) {
        const std::filesystem::path dir = root / pid;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "cmdline", std::ios::binary) << cmdline;
        std::ofstream(dir / "stat") << pid << " (chromium) S " << parent << " 1 1 0 -1";
    }

    test::TempFolder folder;
    std::filesystem::path root{folder.File("proc")};
};

TEST_F(ProcessTable, FindsTheBrowsersBehindWaylandGpuProcessesOnce) {
    const std::string gpuWayland = "/usr/lib/chromium/chromium\0--type=gpu-process\0--ozone-platform=wayland\0"s;
    const std::string gpuX11 = "/usr/lib/chromium/chromium\0--type=gpu-process\0--ozone-platform=x11\0"s;
    AddProcess("300", "/usr/lib/chromium/chromium\0--app=http://x/\0"s, "1");
    AddProcess("310", gpuWayland, "300");
    AddProcess("311", gpuWayland, "300");  // a GPU process restarted while the first one ends
    AddProcess("200", gpuWayland, "100");
    AddProcess("410", gpuX11, "400");
    AddProcess("self", gpuWayland, "999");  // /proc/self and other names are no processes
    std::filesystem::create_directories(root / "sys");

    EXPECT_EQ(WaylandBrowserProcesses(root, getuid()), (std::vector<pid_t>{100, 300}));
    EXPECT_TRUE(WaylandBrowserProcesses(root, getuid() + 1).empty()) << "another user's browsers are not this session's";
    EXPECT_TRUE(WaylandBrowserProcesses(root / "missing", getuid()).empty());
}

TEST(WaylandBrowsers, ABrowserIsOutOfReachWhenNoWindowNamesIt) {
    EXPECT_FALSE(AnyBrowserWithoutWindow({}, {}));
    EXPECT_FALSE(AnyBrowserWithoutWindow({}, {42}));
    EXPECT_TRUE(AnyBrowserWithoutWindow({300}, {}));
    EXPECT_TRUE(AnyBrowserWithoutWindow({300}, {42, 299, 301}));
    EXPECT_FALSE(AnyBrowserWithoutWindow({300}, {42, 300}));
    EXPECT_TRUE(AnyBrowserWithoutWindow({100, 300}, {300})) << "one browser in reach does not bring the other";
}

}  // namespace
}  // namespace tovel::platform
