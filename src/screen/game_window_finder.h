#pragma once

#include <initializer_list>
#include <string_view>

#include "geometry/geometry.h"
#include "platform/desktop.h"

namespace tovel::screen {

enum class MatchField { ClassName, Title };

// The first descendant of `parent` (all levels, platform order) whose class
// name or title contains every include string and no exclude string;
// kNoWindow when none does. Windows with an empty text are skipped.
platform::WindowId FindChildWindow(platform::Desktop& desktop, platform::WindowId parent,
                                   std::initializer_list<std::string_view> includes,
                                   std::initializer_list<std::string_view> excludes, bool caseSensitive,
                                   MatchField field);

// Chooses the browser window that shows the game. Before the game area has
// been found the topmost browser window is taken on trust; once an anchor is
// known, the window is remembered only after a check that its game area is
// really on top at that point, and used directly from then on while it stays
// shown. Used on the user-interface thread only.
class GameWindowFinder {
public:
    explicit GameWindowFinder(platform::Desktop& desktop) : desktop_(desktop) {}

    // `anchor` is the game area's anchor in window coordinates, kAnchorUnknown when
    // unknown. kNoWindow when no browser window qualifies, or when the first
    // browser window's game area is covered by another window.
    platform::WindowId FindGameWindow(Point anchor);

    platform::WindowId RememberedWindow() const { return remembered_; }

private:
    bool RememberedStillUsable();
    bool IsBrowser(const platform::WindowInfo& window);

    platform::Desktop& desktop_;
    platform::WindowId remembered_ = platform::kNoWindow;
};

}  // namespace tovel::screen
