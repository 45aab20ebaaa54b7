/*
 * Tests a tray icon built over a hidden QWidget, with a command sink that records each Command it
 * is handed. The tests check the tooltip and the menu layout. They check that only a double-click
 * activation shows the window, and that the Restore item shows the window while Options and Exit
 * pass their commands on. They also check that Show succeeds only where a notification area is
 * available.
 */
#include "ui/tray_icon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>
#include <vector>

namespace tovel::ui {
namespace {

struct TrayFixture : ::testing::Test {
    QWidget window;
    std::vector<Command> commands;
    // The lambda captures this and appends to commands, so commands must be declared before tray:
    // members are initialised in declaration order.
    TrayIcon tray{QIcon(), window, [this](Command c) { commands.push_back(c); }};
};

TEST_F(TrayFixture, CarriesTheTipAndTheTrayMenu) {
    EXPECT_EQ(tray.ToolTip(), "Canasta Tovel");
    const auto actions = tray.Menu().actions();
    // Separators count as actions, so Restore, Options and Exit sit at indexes 0, 2 and 4, the
    // indexes the later test triggers.
    ASSERT_EQ(actions.size(), 5);
    EXPECT_EQ(actions[0]->text(), "Restore");
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "Options");
    EXPECT_TRUE(actions[3]->isSeparator());
    EXPECT_EQ(actions[4]->text(), "Exit");
}

TEST_F(TrayFixture, OnlyADoubleClickRestoresTheWindow) {
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        bool restores;
    } cases[] = {
        {QSystemTrayIcon::Trigger, false},
        {QSystemTrayIcon::Context, false},
        {QSystemTrayIcon::MiddleClick, false},
        {QSystemTrayIcon::DoubleClick, true},
    };
    for (const auto& c : cases) {
        // Hiding first makes each case start from a hidden window, so a window shown by one reason
        // cannot carry over into the next check.
        window.hide();
        tray.HandleActivation(c.reason);
        EXPECT_EQ(window.isVisible(), c.restores) << c.reason;
    }
    // Activation never passes a command on, not even the double-click that restores.
    EXPECT_TRUE(commands.empty());
}

TEST_F(TrayFixture, MenuItemsRestoreOrPassTheirCommandOn) {
    window.hide();
    tray.Menu().actions()[0]->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(commands.empty());
    tray.Menu().actions()[2]->trigger();
    tray.Menu().actions()[4]->trigger();
    EXPECT_EQ(commands, (std::vector<Command>{Command::ProgramOptions, Command::Exit}));
    EXPECT_FALSE(tray.IsShown());
    // An id no menu item carries is ignored: the count stays at the two commands sent above.
    tray.HandleMenuItem(12345);
    EXPECT_EQ(commands.size(), 2u);
}

TEST_F(TrayFixture, ShowsOnlyWhereThereIsANotificationArea) {
    // Show's result and IsShown both follow Available(), so the test holds on systems with and
    // without a notification area.
    EXPECT_EQ(tray.Show(), TrayIcon::Available());
    EXPECT_EQ(tray.IsShown(), TrayIcon::Available());
    tray.Hide();
    EXPECT_FALSE(tray.IsShown());
}

}  // namespace
}  // namespace tovel::ui
