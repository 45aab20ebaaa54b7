#pragma once

#include <filesystem>
#include <string>

#include "ui_rules/menu_model.h"
#include "ui_rules/page_opener.h"

namespace tovel::ui {

// Where the page commands lead. The program has no web site of its own:
// "Web Canasta" opens the game's page in the browser, and the help commands
// lead to the user guide it ships, shown in its own window.
struct PageTargets {
    std::string gameAddress;          // from the settings
    std::filesystem::path userGuide;  // the guide's Markdown; absolute, or empty when none was found
};

// Commands answered by showing the user guide in the program's window:
// Help > Instructions, and Help > Website, the guide being the one page
// about the program that it has.
bool ShowsUserGuide(Command command);

// Opens the page `command` stands for in the user's browser and answers
// true; answers false, opening nothing, for commands that are not browser
// page commands and for an address that is not an http or https address
// with a host.
bool OpenPageFor(Command command, const PageTargets& targets, PageOpener& opener);

}  // namespace tovel::ui
