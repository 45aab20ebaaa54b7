// The window's shape as the desktop sees it: its caption, the client area
// below the menu bar, and Collapse/Expand taking exactly 232 rows away and
// giving them back.
#include <gtest/gtest.h>

#include "settings/settings_store.h"
#include "win32host/message_window.h"
#include "window_rig.h"
#include "win32app/resource_ids.h"

namespace tovel::win32app::testing {
namespace {

// GetClientRect always reports left and top as 0, so right and bottom are the client area's width
// and height, with the caption, menu bar and frame left out.
SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

// The outer rectangle includes the caption, menu bar and frame, so a change that only touches the
// client area shows up here by the same number of rows.
int WindowHeight(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return outer.bottom - outer.top;
}

// Maps both corners of a control's screen rectangle into the dialog's client coordinates (the RECT
// read as two POINTs), so the result does not depend on where the window sits on the desktop.
RECT ChildRect(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(Win32MainWindow, ShowsItsCaptionMenuAndTheSkinsClientSize) {
    WindowRig rig("");
    ASSERT_TRUE(rig.Show());
    // One heartbeat of virtual time, pumped after each slice, so the skin's texts are filled in
    // before they are read.
    rig.Play(kHeartbeatMs);
    const HWND window = rig.dialog->Handle();
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Canasta Tovel 4.6 - Web version");
    const HMENU menu = GetMenu(window);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 3);
    // At 96 per inch (Wine's default) the client area is the background's size.
    const SIZE client = ClientSize(window);
    EXPECT_EQ(client.cx, 227);
    EXPECT_EQ(client.cy, 328);
    // The AutoPlay button spans 118 to 212 across and 235 to 263 down in client coordinates.
    const RECT autoPlay = ChildRect(window, IDC_AUTOPLAY);
    EXPECT_EQ(autoPlay.left, 118);
    EXPECT_EQ(autoPlay.top, 235);
    EXPECT_EQ(autoPlay.right - autoPlay.left, 94);
    EXPECT_EQ(autoPlay.bottom - autoPlay.top, 28);
    EXPECT_EQ(rig.dialog->SkinText(play::FieldIndex(play::SkinField::kGames)), "Games: 0");
}

TEST(Win32MainWindow, CollapsesByTheStepAndComesBackToItsFirstLayout) {
    WindowRig rig("");
    ASSERT_TRUE(rig.Show());
    rig.Play(kHeartbeatMs);
    const HWND window = rig.dialog->Handle();
    // Both readings are taken before the first press, so the expanded layout can be compared with
    // the first one.
    const int height = WindowHeight(window);
    const RECT showHint = ChildRect(window, IDC_SHOW_HINT);

    // A BN_CLICKED from IDC_COLLAPSE goes through the same handler as a real click; the pump then
    // handles whatever that handler posted.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_COLLAPSE, BN_CLICKED), 0);
    PumpMessages();
    // Outer and client heights both drop by 232 (client 328 to 96), so the caption, menu bar and
    // frame keep their size.
    EXPECT_EQ(WindowHeight(window), height - 232);
    EXPECT_EQ(ClientSize(window).cy, 328 - 232);
    EXPECT_FALSE(IsWindowVisible(rig.dialog->Display().Handle()));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_SHOW_HINT))) << "no display to hint in";
    EXPECT_EQ(ChildRect(window, IDC_SHOW_HINT).top, showHint.top - 232);

    // The same command a second time expands the window again.
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_COLLAPSE, BN_CLICKED), 0);
    PumpMessages();
    EXPECT_EQ(WindowHeight(window), height);
    EXPECT_EQ(ClientSize(window).cy, 328);
    EXPECT_TRUE(IsWindowVisible(rig.dialog->Display().Handle()));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, IDC_SHOW_HINT)));
    EXPECT_EQ(ChildRect(window, IDC_SHOW_HINT).top, showHint.top);
}

TEST(Win32MainWindow, CollapsingWhilePlayingKeepsShowHintOffBothWays) {
    // AlwaysHint is off and a table frame is shown, so a game can be found and AutoPlay switched
    // on.
    WindowRig rig("[GENERAL]\nAlwaysHint:=0\n", "table-buttons");
    ASSERT_TRUE(rig.Show());
    ASSERT_TRUE(rig.FindGame());
    const HWND window = rig.dialog->Handle();
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_AUTOPLAY, BN_CLICKED), 0);
    // Without AutoPlay on, the loop below would only repeat the ordinary collapse case.
    ASSERT_TRUE(rig.dialog->Assistant().State().autoPlayOn);
    // Press 0 collapses and press 1 expands; after expanding, the hint button must still be off
    // while AutoPlay runs.
    for (int press = 0; press < 2; ++press) {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_COLLAPSE, BN_CLICKED), 0);
        PumpMessages();
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, IDC_SHOW_HINT))) << "press " << press;
    }
}

TEST(Win32MainWindow, HighResolutionScreensGetTheLargerDisplayAndWindow) {
    const struct {
        int dpiSum;
        LONG width, height;
    } cases[] = {{192, 227, 328}, {240, 233, 387}, {288, 233, 396}, {384, 233, 455}};
    for (const auto& c : cases) {
        WindowRig rig("", {}, c.dpiSum);
        ASSERT_TRUE(rig.Show());
        PumpMessages();
        const SIZE client = ClientSize(rig.dialog->Handle());
        EXPECT_EQ(client.cx, c.width) << c.dpiSum;
        EXPECT_EQ(client.cy, c.height) << c.dpiSum;
        RECT display{};
        GetClientRect(rig.dialog->Display().Handle(), &display);
        // The display's client width is 212 below a dpiSum of 194 and 220 from there on. For
        // example, 192 gives 212 and 240 gives 220.
        EXPECT_EQ(display.right, c.dpiSum >= 194 ? 220 : 212) << c.dpiSum;
    }
}

// With "minimize to tray" on, a minimise hides the window behind the tray
// icon a moment later; a double click on the icon brings it back.
TEST(Win32MainWindow, MinimisedToTheTrayAndBackByADoubleClick) {
    WindowRig rig("[GENERAL]\nMinimizeToTray:=1\n");
    ASSERT_TRUE(rig.Show());
    rig.Play(kHeartbeatMs);
    const HWND window = rig.dialog->Handle();
    SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // 200 ms of virtual time, as two slices each followed by a pump.
    rig.Play(200);
    EXPECT_FALSE(IsWindowVisible(window));
    // The tray callback carries the icon id as wParam and the mouse message as lParam.
    SendMessageW(window, TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(window)) << "a single click does nothing";
    SendMessageW(window, TrayIcon::kCallbackMessage, TrayIcon::kIconId, WM_LBUTTONDBLCLK);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(window));
    // Shown and no longer minimised, not just made visible while still iconic.
    EXPECT_FALSE(IsIconic(window));
}

TEST(Win32MainWindow, MinimisedWithoutTheTrayStaysOnTheTaskBar) {
    WindowRig rig("[GENERAL]\nMinimizeToTray:=0\n");
    ASSERT_TRUE(rig.Show());
    rig.Play(kHeartbeatMs);
    const HWND window = rig.dialog->Handle();
    SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    rig.Play(200);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(IsIconic(window));
}

// The menu bar is the shared model's: an item chosen there reaches its
// command. Rooms > Web Canasta opens the game's page from the settings.
TEST(Win32MainWindow, AMenuBarItemReachesItsCommand) {
    WindowRig rig("[GAME]\ngameaddress=https://games.example.net/games/canasta\n");
    ASSERT_TRUE(rig.Show());
    const HMENU bar = GetMenu(rig.dialog->Handle());
    ASSERT_NE(bar, nullptr);
    wchar_t title[32] = {};
    // Position 1 by position is the menu bar's second item.
    GetMenuStringW(bar, 1, title, 32, MF_BYPOSITION);
    EXPECT_STREQ(title, L"Rooms");
    const HMENU rooms = GetSubMenu(bar, 1);
    ASSERT_NE(rooms, nullptr);
    // The id is read from the menu, so the test follows whatever id the shared model gives Rooms'
    // first item.
    const UINT id = GetMenuItemID(rooms, 0);
    SendMessageW(rig.dialog->Handle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    PumpMessages();
    EXPECT_EQ(rig.pages.opened, std::vector<std::string>{"https://games.example.net/games/canasta"});
}

// The options dialog hands back what the user chose; the window saves it
// and plays by it. "Play to win" ticked and OK pressed: the settings file
// and the play cycle both have the second way of playing.
TEST(Win32MainWindow, OptionsOkSavesAndAppliesTheChoice) {
    WindowRig rig("");
    ASSERT_TRUE(rig.Show());
    rig.Play(kHeartbeatMs);
    bool pressed = false;
    // OnProgramOptions runs the dialog's modal loop and returns only when it closes. That loop
    // dispatches this window's timer, which finds the dialog by class and title, ticks the box and
    // presses OK, acting only once.
    win32host::MessageWindow user([&](UINT message, WPARAM, LPARAM) {
        if (message != WM_TIMER || pressed) return message == WM_TIMER;
        const HWND options = FindWindowW(L"#32770", L"Program options");
        // The dialog is not up yet, so the next tick tries again.
        if (options == nullptr) return true;
        pressed = true;
        CheckDlgButton(options, IDC_PLAY_TO_WIN, BST_CHECKED);
        // Posted, not sent, so the modal loop handles OK after this timer handler has returned.
        PostMessageW(options, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    });
    SetTimer(user.Handle(), 1, 100, nullptr);
    rig.dialog->OnProgramOptions();
    KillTimer(user.Handle(), 1);
    ASSERT_TRUE(pressed) << "the options dialog never showed";
    EXPECT_EQ(rig.dialog->Assistant().State().settings.playstyle, 2);
    // The file is read back from disk, so the choice must have been saved, not only applied.
    EXPECT_EQ(settings::LoadSettings(rig.IniFile()).playstyle, 2);
}

}  // namespace
}  // namespace tovel::win32app::testing
