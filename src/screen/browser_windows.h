#pragma once

#include <array>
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

// The WM_CLASS classes of the Chromium family on X11, every channel: the
// browsers whose page the reader knows how to measure. The platform notes'
// table of browsers (docs/platform-linux.md) names the same, and a test holds
// the two together.
inline constexpr std::array<std::string_view, 8> kChromeClassNames = {
    "Chromium",       "Chromium-browser",    "Google-chrome",      "Google-chrome-beta", "Google-chrome-unstable",
    "Microsoft-edge", "Microsoft-edge-beta", "Microsoft-edge-dev"};

// Whether a window is of that family: on X11 its class is one of
// kChromeClassNames exactly, on Windows its frame class contains
// "Chrome_WidgetWin_1". Case-sensitive, as window classes are.
bool IsChromeClass(std::string_view className);

// The Edge application frame of older Windows versions; such a frame counts as
// a browser only when a descendant's title names Microsoft Edge.
bool IsEdgeApplicationFrame(std::string_view className);

// Substring tests as the window rules use them.
bool Contains(std::string_view text, std::string_view part);
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

}  // namespace tovel::screen
