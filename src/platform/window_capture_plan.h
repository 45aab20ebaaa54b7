#pragma once

#include <optional>
#include <span>

#include "geometry/geometry.h"
#include "platform/desktop.h"

namespace tovel::platform {

// Capturing on a desktop whose screen cannot be read as a whole. Under a
// rootless X server (Xwayland inside a Wayland compositor) the compositor
// draws the screen and the X server keeps no picture of it: the root window
// reads black or not at all. Each window still holds its own pixels, so a
// screen rectangle is read from the one window that shows most of it.

// A window that could supply pixels: where its own pixels lie on the
// screen (inside any border), inclusive.
struct CaptureCandidate {
    WindowId window = kNoWindow;
    Rect area;
};

// The part of a capture read from one window: `source` in the window's own
// coordinates (0, 0 at the top-left pixel inside its border) lands in the
// capture with its top-left pixel at `at`.
struct WindowCapturePiece {
    WindowId window = kNoWindow;
    Rect source;
    Point at;
};

// The window whose pixels stand for the screen inside `request` (screen
// coordinates, inclusive): of the candidates, top of the stacking order
// first, the one that shows the most of the request on a screen of size
// `screen`, counting only what no window above it covers (the topmost of
// equals). The piece is all of that window inside the request and on the
// screen, covered parts included: the window's own pixels hold them. Nullopt
// when no candidate shows any part of the request. Whatever the piece leaves
// of the request is the caller's to fill, and the same every time (black):
// other windows never contribute.
std::optional<WindowCapturePiece> PlanWindowCapture(std::span<const CaptureCandidate> topFirst, const Rect& request,
                                                    Size screen);

}  // namespace tovel::platform
