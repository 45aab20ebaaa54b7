#pragma once

#include <functional>
#include <string>

#include "ui_rules/page_commands.h"
#include "ui_rules/page_opener.h"

namespace tovel::ui {

// What a main window does for each command, in its own toolkit.
struct CommandHandlers {
    std::function<void()> programOptions;
    std::function<void()> restore;
    std::function<void()> exit;
    std::function<void()> about;
    std::function<void()> sendBugReport;
    std::function<void()> showUserGuide;
};

// Runs the command a menu item id stands for; ids no menu has do nothing.
// Web Canasta opens the game page the settings name now (`gameAddress`:
// it may have changed since the program started).
void RouteMenuCommand(int id, const CommandHandlers& handlers, PageTargets targets, const std::string& gameAddress,
                      PageOpener& pages);

}  // namespace tovel::ui
