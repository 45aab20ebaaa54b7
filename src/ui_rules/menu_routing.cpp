/*
 * Turns a menu item id into an action. Commands with a handler of their own run it, Instructions
 * and Website run the user-guide handler, and the rest go to OpenPageFor with the game address
 * given at call time.
 */
#include "ui_rules/menu_routing.h"

#include <optional>

#include "ui_rules/menu_model.h"

namespace tovel::ui {
namespace {

void Run(const std::function<void()>& handler) {
    // An unset handler is skipped, so a window may leave some commands without an action.
    if (handler) handler();
}

}  // namespace

void RouteMenuCommand(int id, const CommandHandlers& handlers, PageTargets targets, const std::string& gameAddress,
                      PageOpener& pages) {
    const std::optional<Command> command = CommandForId(id);
    if (!command) return;
    switch (*command) {
        case Command::ProgramOptions: Run(handlers.programOptions); return;
        case Command::Restore: Run(handlers.restore); return;
        case Command::Exit: Run(handlers.exit); return;
        case Command::About: Run(handlers.about); return;
        case Command::SendBugReport: Run(handlers.sendBugReport); return;
        default:
            if (ShowsUserGuide(*command)) {
                Run(handlers.showUserGuide);
                return;
            }
            // targets arrives by value, so the address is set on a copy and the caller's targets
            // stay as given.
            targets.gameAddress = gameAddress;
            // The answer is dropped: a refused command or a bad address simply does nothing here.
            OpenPageFor(*command, targets, pages);
            return;
    }
}

}  // namespace tovel::ui
