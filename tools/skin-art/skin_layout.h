#pragma once
// Where the main dialog puts things over its 227 x 328 background, in client
// pixels at the standard scale. The background is painted to match: the
// display panel lies under the hint display, the statistics panel under the
// four black text fields, one well under each play button, the bottom bar
// under the two white status fields.
#include <QRect>
#include <QRectF>
#include <QSize>

namespace skinart::layout {

inline constexpr QSize kBackground{227, 328};
inline constexpr QSize kButton{94, 28};
inline constexpr QSize kArrow{23, 23};

// The hint display covers (8, 11), 220 x 180 at high resolution (a little
// less at 96 dpi) and draws the table picture from (9, 17), at most 210 x 160:
// the felt panel spans both.
inline constexpr QRectF kFelt{6, 12, 216, 172};
// Behind the black text fields 2 to 5 (rows 190 to 223).
inline constexpr QRectF kStatistics{6, 187, 216, 41};

// Show Hint, Play Hint, AutoPlay, Collapse, in the expanded layout.
inline constexpr QRect kButtons[] = {
    {15, 235, 94, 28}, {15, 267, 94, 28}, {118, 235, 94, 28}, {118, 267, 94, 28}};

// Collapsing skips this many background rows: everything from here down is
// what the collapsed dialog shows.
inline constexpr int kCollapsedOffset = 232;

// The bottom bar under the white text fields 0 and 1 (rows 306 to 323).
inline constexpr QRectF kBottomBar{0, 300, 227, 28};

}  // namespace skinart::layout
