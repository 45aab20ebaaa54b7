/*
 * Checks that FillMenuBar turns the MainMenu model into a QMenuBar with one top menu per model
 * menu, separators where the model has empty items, and the item id stored as each action's data,
 * which triggering the action passes to the callback.
 */
#include "ui/menu_builder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "ui_rules/menu_model.h"

namespace tovel::ui {
namespace {

TEST(MenuBuilder, BuildsTheMenuAndReportsTheChosenId) {
    QMenuBar bar;
    std::vector<int> chosen;
    FillMenuBar(bar, MainMenu(), [&](int id) { chosen.push_back(id); });
    const auto menus = bar.actions();
    ASSERT_EQ(menus.size(), 3);
    EXPECT_EQ(menus[2]->text(), "Help");
    const auto help = menus[2]->menu()->actions();
    ASSERT_EQ(help.size(), 6);
    EXPECT_TRUE(help[1]->isSeparator());
    EXPECT_TRUE(help[4]->isSeparator());
    EXPECT_EQ(help[5]->text(), "&Submit a bug report");
    EXPECT_EQ(help[5]->data().toInt(), 32777);
    // Triggering two actions records their ids in the order they were triggered.
    help[5]->trigger();
    help[2]->trigger();
    EXPECT_EQ(chosen, (std::vector<int>{32777, 32775}));
}

}  // namespace
}  // namespace tovel::ui
