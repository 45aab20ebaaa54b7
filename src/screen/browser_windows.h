#pragma once

#include <string_view>

#include "platform/desktop.h"

namespace tovel::screen {

// Which desktop windows can hold the game. The class names of the Windows
// shell and of other tools are kept as they are: a window manager or a
// toolkit on another platform may well use some of them, and the list costs
// nothing where none matches.

// A top-level window worth considering at all: shown, not minimised, titled,
// not a shell or tool window, not the store, and big enough for the game.
bool PassesWindowListFilter(const platform::WindowInfo& window);

// The browser families whose page the reader knows how to measure. On X11
// these are matched on the WM_CLASS class part: Chromium ("Chromium"),
// Google Chrome ("Google-chrome", and its beta and unstable channels) and
// Microsoft Edge ("Microsoft-edge", likewise); on Windows on the frame class
// "Chrome_WidgetWin_1". Case-sensitive, as window classes are.
bool IsChromeClass(std::string_view className);

// The Edge application frame of older Windows versions; such a frame counts as
// a browser only when a descendant's title names Microsoft Edge.
bool IsEdgeApplicationFrame(std::string_view className);

// Substring tests as the window rules use them.
bool Contains(std::string_view text, std::string_view part);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace tovel::screen
