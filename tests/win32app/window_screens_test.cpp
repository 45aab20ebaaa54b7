// The Windows window and its options dialog as the (Wine) desktop shows
// them, compared with committed pictures (expected/*.png), scene by scene as
// the Qt window's pictures are. The window is a real window; the game it
// watches is a practice-table frame on a fake desktop in virtual time.
//
// Re-make the pictures after an intended change of the look:
//   TOVEL_UPDATE_SCREENS=1 scripts/windows/run-tests -R win32app.screens
// then look at every changed picture before committing it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "expected_screens.h"
#include "platform/win32_desktop.h"
#include "win32app/resource_ids.h"
#include "win32host/message_window.h"
#include "window_rig.h"

namespace tovel::win32app::testing {
namespace {

// As for the Qt window: a pixel differs when a channel is off by more than
// 40; at most 0.02 % of the pixels may.
constexpr screens::Tolerance kTolerance{40, 0.0002};
constexpr auto kSettleLimit = std::chrono::seconds(5);

// The window's menu bar and client area on the screen, where the skin is.
Rect MenuAndClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    MENUBARINFO bar{};
    bar.cbSize = sizeof bar;
    const bool hasMenu = GetMenu(window) != nullptr && GetMenuBarInfo(window, OBJID_MENU, 0, &bar);
    const int top = hasMenu ? bar.rcBar.top : client.top;
    return Rect{client.left, top, client.right - 1, client.bottom - 1};
}

// What the desktop shows of `window`, once two captures in a row agree.
bool CaptureSettled(platform::Desktop& screen, HWND window, platform::Bitmap& out) {
    const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
    platform::Bitmap previous;
    while (std::chrono::steady_clock::now() < deadline) {
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        PumpMessages();
        platform::Bitmap now;
        if (!screen.CaptureScreen(MenuAndClient(window), now)) continue;
        if (!previous.Empty() && now.width == previous.width && now.height == previous.height &&
            now.pixels == previous.pixels) {
            out = std::move(now);
            return true;
        }
        previous = std::move(now);
    }
    return false;
}

struct Scene {
    const char* name;
    const char* ini;
    const char* frame;
    std::function<void(WindowRig&)> act;
};

constexpr const char* kNoAlwaysHint = "[GENERAL]\nAlwaysHint:=0\n";

void ShowHint(WindowRig& rig) {
    ASSERT_TRUE(rig.FindGame());
    ASSERT_FALSE(rig.HintShown());
    SendMessageW(rig.dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_SHOW_HINT, BN_CLICKED), 0);
    ASSERT_TRUE(rig.timers.RunUntil([&rig] { return rig.HintShown(); }, 10000)) << "no hint";
}

const Scene kScenes[] = {
    {"no_game", "", "", [](WindowRig& rig) { rig.Play(1200); }},
    {"monitoring", "", "table-buttons",
     [](WindowRig& rig) {
         ASSERT_TRUE(rig.FindGame());
         for (int beat = 0; beat < 4 && !rig.ArrowShowing(); ++beat) rig.Play(kHeartbeatMs);
         ASSERT_TRUE(rig.ArrowShowing()) << "the arrow never showed";
     }},
    {"collapsed", "", "",
     [](WindowRig& rig) {
         rig.Play(kHeartbeatMs);
         SendMessageW(rig.dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_COLLAPSE, BN_CLICKED), 0);
         rig.Play(kHeartbeatMs);
     }},
    {"playing", kNoAlwaysHint, "",
     [](WindowRig& rig) {
         rig.timers.RunFor(60000);
         rig.OpenGame("table-buttons");
         ASSERT_TRUE(rig.FindGame());
         SendMessageW(rig.dialog->Handle(), WM_COMMAND, MAKEWPARAM(IDC_AUTOPLAY, BN_CLICKED), 0);
         ASSERT_TRUE(rig.dialog->Assistant().State().autoPlayOn);
         rig.Play(1200);
         ASSERT_TRUE(rig.dialog->Assistant().State().autoPlayOn);
         ASSERT_FALSE(rig.HintShown());
     }},
    {"show_hint_table", kNoAlwaysHint, "table-buttons", ShowHint},
    {"show_hint_element", kNoAlwaysHint, "message-box", ShowHint},
};

class Win32WindowScreens : public ::testing::TestWithParam<Scene> {};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

TEST_P(Win32WindowScreens, LooksAsCommitted) {
    const Scene& scene = GetParam();
    WindowRig rig(scene.ini, scene.frame);
    ASSERT_TRUE(rig.Show());
    auto screen = platform::Win32Desktop::Open();
    ASSERT_TRUE(screen);
    // The pointer over no window, so that no button shows its hover look.
    screen->MoveCursor({0, 1023});
    scene.act(rig);
    if (HasFatalFailure()) return;
    platform::Bitmap shown;
    ASSERT_TRUE(CaptureSettled(*screen, rig.dialog->Handle(), shown)) << "the window never settled";
    EXPECT_TRUE(screens::MatchesExpected(std::string("win32_") + scene.name, shown, screens::ConfiguredFolders(),
                                         kTolerance));
}

INSTANTIATE_TEST_SUITE_P(Scenes, Win32WindowScreens, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

// The options dialog runs its own modal loop: a timer of the test's looks at
// it from inside that loop, then cancels it.
TEST(Win32WindowScreens, OptionsDialogLooksAsCommitted) {
    WindowRig rig("");
    ASSERT_TRUE(rig.Show());
    auto screen = platform::Win32Desktop::Open();
    ASSERT_TRUE(screen);
    screen->MoveCursor({0, 1023});
    rig.Play(kHeartbeatMs);
    bool looked = false;
    win32host::MessageWindow looker([&](UINT message, WPARAM, LPARAM) {
        if (message != WM_TIMER || looked) return message == WM_TIMER;
        const HWND options = FindWindowW(L"#32770", L"Program options");
        if (options == nullptr) return true;
        looked = true;
        platform::Bitmap shown;
        EXPECT_TRUE(CaptureSettled(*screen, options, shown)) << "the options never settled";
        EXPECT_TRUE(screens::MatchesExpected("win32_options", shown, screens::ConfiguredFolders(), kTolerance));
        PostMessageW(options, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    });
    SetTimer(looker.Handle(), 1, 200, nullptr);
    rig.dialog->OnProgramOptions();
    KillTimer(looker.Handle(), 1);
    EXPECT_TRUE(looked) << "the options dialog never showed";
}

}  // namespace
}  // namespace tovel::win32app::testing
