#pragma once

#include "geometry/geometry.h"

namespace tovel::ui {

// The main window's geometry in pixels: where the play buttons and the hint
// display sit, how much collapsing takes away and how large the window grows
// on high-resolution screens. Pure arithmetic, so it can be checked without
// a window.
namespace layout {

inline constexpr Size kBackgroundSize{227, 328};  // client area at 96 per inch
inline constexpr Size kButtonSize{94, 28};
inline constexpr Point kShowHint{15, 235};
inline constexpr Point kPlayHint{15, 267};
inline constexpr Point kAutoPlay{118, 235};
inline constexpr Point kCollapse{118, 267};
// The hint display before and after the high-resolution adjustment.
inline constexpr Rect kDisplayStandard{8, 11, 8 + 212 - 1, 11 + 177 - 1};
inline constexpr Rect kDisplayHighRes{8, 11, 8 + 220 - 1, 11 + 180 - 1};
// Collapsing hides the display and takes exactly this many rows away.
inline constexpr int kCollapseStep = 232;
// Horizontal plus vertical logical pixels per inch at the standard scale.
inline constexpr int kStandardDpiSum = 192;

}  // namespace layout

// The window size a screen with logical resolutions summing to `dpiSum`
// needs; nothing below 194 (the standard 192 needs no change).
struct HighResSize {
    bool resize = false;
    Size size{};
};
HighResSize HighResolutionSize(int dpiSum);

// One press of Collapse/Expand, from the layout `expanded` now.
struct CollapseStep {
    int buttonDy = 0;        // every play button moves by this much
    int heightDelta = 0;     // the window's height changes by this much
    bool displayVisible = false;
    bool expandedAfter = false;
    bool showHintEnabled = false;  // no display to hint in while collapsed
};
CollapseStep ToggleCollapse(bool expanded, bool autoPlayOn);

// Where the window first appears: the top-right corner of the screen's free
// area (`available`, inclusive), a little in from its edges. The game's
// browser usually fills the left of the screen, and a window always on top
// that covered the page would hide the very pixels it reads.
Point StartPosition(const Rect& available, Size window);

}  // namespace tovel::ui
