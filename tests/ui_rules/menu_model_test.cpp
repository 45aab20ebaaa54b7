#include "ui_rules/menu_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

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
    for (const auto& m : MainMenu()) items.insert(items.end(), m.items.begin(), m.items.end());
    for (const auto& item : items) {
        if (!item.IsSeparator()) {
            EXPECT_TRUE(CommandForId(item.id).has_value()) << item.caption;
        }
    }
}

}  // namespace
}  // namespace tovel::ui
