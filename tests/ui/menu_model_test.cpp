/*
 * Pins the menu model: the exact items of the main and tray menus, the mapping from item ids to
 * Command values through CommandForId, and that every listed item has a command. An empty MenuItem
 * is a separator. Ids are compared as plain numbers here, so changing one in the model must be
 * matched in these tables. The last test repeats the menu bar build check against this model.
 */
#include "ui/menu_model.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "ui/menu_builder.h"

namespace tovel::ui {
namespace {

TEST(MenuModel, MainMenuListsEveryItemInOrder) {
    const auto menus = MainMenu();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].title, "Options");
    // No "Request a feature": there is nowhere to send one.
    EXPECT_EQ(menus[0].items, (std::vector<MenuItem>{{32771, "Program options"}}));
    EXPECT_EQ(menus[1].title, "Rooms");
    EXPECT_EQ(menus[1].items, (std::vector<MenuItem>{{32778, "Web Canasta"}}));
    EXPECT_EQ(menus[2].title, "Help");
    EXPECT_EQ(menus[2].items, (std::vector<MenuItem>{{32774, "About Canasta Tovel"},
                                                     {},
                                                     {32775, "Website"},
                                                     {32781, "Instructions"},
                                                     {},
                                                     {32777, "&Submit a bug report"}}));
}

TEST(MenuModel, TrayMenuListsEveryItemInOrder) {
    EXPECT_EQ(TrayMenu(), (std::vector<MenuItem>{{32789, "Restore"}, {}, {32791, "Options"}, {}, {57665, "Exit"}}));
}

// Two ids, one from the main menu and one from the tray, lead to ProgramOptions; ids not listed,
// zero and negative ones give no command.
TEST(MenuModel, RouterMapsEachIdToItsCommand) {
    const struct {
        int id;
        std::optional<Command> command;
    } cases[] = {
        {32771, Command::ProgramOptions}, {32791, Command::ProgramOptions}, {32772, std::nullopt},
        {32778, Command::WebCanasta},     {32774, Command::About},          {32775, Command::Website},
        {32781, Command::Instructions},   {32777, Command::SendBugReport},  {32789, Command::Restore},
        {57665, Command::Exit},           {0, std::nullopt},                {32773, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandForId(c.id), c.command) << c.id;
}

TEST(MenuModel, EveryListedItemIsRouted) {
    auto items = TrayMenu();
    // Gathers the tray items and those of every main menu into one list.
    for (const auto& m : MainMenu()) items.insert(items.end(), m.items.begin(), m.items.end());
    for (const auto& item : items) {
        // Separators carry no id, so they are skipped.
        if (!item.IsSeparator()) {
            EXPECT_TRUE(CommandForId(item.id).has_value()) << item.caption;
        }
    }
}

TEST(MenuBuilder, BuildsTheMenuAndReportsTheChosenId) {
    QMenuBar bar;
    std::vector<int> chosen;
    FillMenuBar(bar, MainMenu(), [&](int id) { chosen.push_back(id); });
    const auto menus = bar.actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[2]->text(), "Help");
    const auto help = menus[2]->menu()->actions();
    // The separators at positions 1 and 4 come from the model's two empty items.
    ASSERT_EQ(help.size(), 6);
    EXPECT_TRUE(help[1]->isSeparator());
    EXPECT_TRUE(help[4]->isSeparator());
    EXPECT_EQ(help[5]->text(), "&Submit a bug report");
    EXPECT_EQ(help[5]->data().toInt(), 32777);
    help[5]->trigger();
    help[2]->trigger();
    EXPECT_EQ(chosen, (std::vector<int>{32777, 32775}));
}

}  // namespace
}  // namespace tovel::ui
