#pragma once

#include "geometry/geometry.h"

namespace tovel::screen {

// The game area's anchor is a point of the game window, in window
// coordinates. The page never begins at the window's own corner (the
// browser's frame lies there), so the reader marks "not found yet" with
// (0, 0) rather than kNoPoint; reports and tovel-read print it as it is.
inline constexpr Point kAnchorUnknown{0, 0};

}  // namespace tovel::screen
