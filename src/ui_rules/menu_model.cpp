/*
 * Builds the menu bar and the tray menu as plain data, with default-constructed items as
 * separators. It maps item ids back to commands, so both menus route through one switch.
 */
#include "ui_rules/menu_model.h"

namespace tovel::ui {

std::vector<Menu> MainMenu() {
    return {
        {"Options", {{kIdProgramOptions, "Program options"}}},
        {"Rooms", {{kIdWebCanasta, "Web Canasta"}}},
        {"Help",
         {{kIdAbout, "About Canasta Tovel"},
          {},
          {kIdWebsite, "Website"},
          {kIdInstructions, "Instructions"},
          {},
          {kIdSendBugReport, "&Submit a bug report"}}},
    };
}

std::vector<MenuItem> TrayMenu() {
    return {{kIdRestore, "Restore"}, {}, {kIdTrayOptions, "Options"}, {}, {kIdExit, "Exit"}};
}

std::optional<Command> CommandForId(int id) {
    switch (id) {
        case kIdProgramOptions:
        // Both options ids lead to one command, so the tray and the menu bar open the same dialog.
        case kIdTrayOptions: return Command::ProgramOptions;
        case kIdAbout: return Command::About;
        case kIdWebsite: return Command::Website;
        case kIdSendBugReport: return Command::SendBugReport;
        case kIdWebCanasta: return Command::WebCanasta;
        case kIdInstructions: return Command::Instructions;
        case kIdRestore: return Command::Restore;
        case kIdExit: return Command::Exit;
        // Separators (id 0) and any unlisted id, kIdFeatureRequest included, give nullopt.
        default: return std::nullopt;
    }
}

}  // namespace tovel::ui
