#pragma once

#include <optional>

#include "geometry/geometry.h"
#include "platform/desktop.h"

namespace tovel::screen {

// The part of a browser window that shows the web page, which the reader
// sizes to 824 × 588.
struct PageArea {
    enum class Kind {
        RenderWidget,  // the browser's page child: its height is the page height
        CoreWindow,    // the Edge frame's core window: the page is measured from the home icon
    };
    Kind kind;
    Rect rect;  // screen coordinates, inclusive
};

// The page area of `window`, or nullopt when the browser shows none that can
// be measured.
std::optional<PageArea> FindPageArea(platform::Desktop& desktop, const platform::WindowInfo& window);

}  // namespace tovel::screen
