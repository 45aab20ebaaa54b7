#pragma once
// Where the main dialog puts things over its 227 x 328 background, in client
// pixels at the standard scale. The background is painted to match: the
// display panel lies under the hint display, the statistics panel under the
// four black text fields, one well under each play button, the bottom bar
// under the two white status fields.
#include <QRect>
#include <QSize>

namespace skinart::layout {

inline constexpr QSize kBackground{227, 328};
inline constexpr QSize kButton{94, 28};
inline constexpr QSize kArrow{23, 23};

// The hint display at its high-resolution size; at 96 dpi it is a little
// smaller from the same corner.
inline constexpr QRect kDisplay{8, 11, 220, 180};
// Where the display draws the table picture (offset (1, 6), at most 210 x 160).
inline constexpr QRect kTablePicture{9, 17, 210, 160};

// Show Hint, Play Hint, AutoPlay, Collapse, in the expanded layout.
inline constexpr QRect kButtons[] = {
    {15, 235, 94, 28}, {15, 267, 94, 28}, {118, 235, 94, 28}, {118, 267, 94, 28}};

// Collapsing skips this many background rows: everything from here down is
// what the collapsed dialog shows.
inline constexpr int kCollapsedOffset = 232;

// Text fields for a 227 x 328 client area (left, top, right, bottom inclusive
// of the dialog's rectangles, written here as x, y, width, height).
inline constexpr QRect kStatusField{9, 306, 144, 17};    // field 0, white
inline constexpr QRect kClockField{168, 306, 59, 15};    // field 1, white
inline constexpr QRect kGamesField{9, 190, 102, 13};     // field 2, black
inline constexpr QRect kWinsField{9, 208, 102, 15};      // field 4, black
inline constexpr QRect kRightColumn{112, 190, 110, 28};  // fields 3 and 5, black

}  // namespace skinart::layout
