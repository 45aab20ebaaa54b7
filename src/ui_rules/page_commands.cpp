#include "ui_rules/page_commands.h"

#include "ui_rules/program_options_model.h"

namespace tovel::ui {

bool ShowsUserGuide(Command command) { return command == Command::Instructions || command == Command::Website; }

bool OpenPageFor(Command command, const PageTargets& targets, PageOpener& opener) {
    if (command != Command::WebCanasta) return false;
    // Only web pages: an address from the settings file must not start
    // some other program through a scheme handler.
    if (!GameAddressProblem(targets.gameAddress).empty()) return false;
    opener.Open(TrimmedAddress(targets.gameAddress));
    return true;
}

}  // namespace tovel::ui
