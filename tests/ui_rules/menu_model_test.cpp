#include "ui_rules/menu_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tovel::ui {
namespace {

// What a person can reach: every command the window answers is on a menu,
// the options from both the menu bar and the tray, and the tray alone
// restores and ends the program (the window's close box does otherwise).
TEST(MenuModel, EveryCommandIsOnAMenuAndTheTrayRestoresAndExits) {
    std::set<Command> onMenuBar;
    for (const auto& m : MainMenu()) {
        for (const auto& item : m.items) {
            if (const auto command = CommandForId(item.id)) onMenuBar.insert(*command);
        }
    }
    std::set<Command> onTray;
    for (const auto& item : TrayMenu()) {
        if (const auto command = CommandForId(item.id)) onTray.insert(*command);
    }
    for (Command c : {Command::ProgramOptions, Command::WebCanasta, Command::About, Command::Website,
                      Command::Instructions, Command::SendBugReport}) {
        EXPECT_TRUE(onMenuBar.count(c)) << static_cast<int>(c);
    }
    EXPECT_EQ(onTray, (std::set<Command>{Command::Restore, Command::ProgramOptions, Command::Exit}));
    EXPECT_FALSE(CommandForId(0).has_value()) << "a separator is no command";
}

// Within one menu every item is told apart by its id and its caption.
TEST(MenuModel, ItemsOfAMenuHaveTheirOwnIdsAndCaptions) {
    auto menus = MainMenu();
    menus.push_back({"tray", TrayMenu()});
    for (const auto& m : menus) {
        std::set<int> ids;
        std::set<std::string> captions;
        for (const auto& item : m.items) {
            if (item.IsSeparator()) continue;
            EXPECT_TRUE(ids.insert(item.id).second) << m.title << ": " << item.id;
            EXPECT_TRUE(captions.insert(item.caption).second) << m.title << ": " << item.caption;
        }
    }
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
