#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tovel::ui {

// What a menu item asks the main window to do.
enum class Command {
    ProgramOptions,
    WebCanasta,
    About,
    Website,
    Instructions,
    SendBugReport,
    Restore,
    Exit,
};

// One entry of a menu; a separator has id 0 and no caption.
struct MenuItem {
    int id = 0;
    std::string caption;

    bool IsSeparator() const { return id == 0; }
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
};

struct Menu {
    std::string title;
    std::vector<MenuItem> items;
};

// Item ids, fixed so that the main window and the tray route alike.
inline constexpr int kIdProgramOptions = 32771;
// "Request a feature" had this id. The program has nowhere to send a
// request, so no menu has the item; the id stays unused rather than given
// to another command.
inline constexpr int kIdFeatureRequest = 32772;
inline constexpr int kIdAbout = 32774;
inline constexpr int kIdWebsite = 32775;
inline constexpr int kIdSendBugReport = 32777;
inline constexpr int kIdWebCanasta = 32778;
inline constexpr int kIdInstructions = 32781;
inline constexpr int kIdRestore = 32789;
inline constexpr int kIdTrayOptions = 32791;
inline constexpr int kIdExit = 57665;

// The main window's menu bar (menus "Options", "Rooms", "Help" in order).
std::vector<Menu> MainMenu();

// The tray icon's pop-up menu.
std::vector<MenuItem> TrayMenu();

// The command an item id stands for; nullopt for ids no menu has
// (including 0, the separator).
std::optional<Command> CommandForId(int id);

}  // namespace tovel::ui
