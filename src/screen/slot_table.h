#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/status_line.h"
#include "geometry/geometry.h"

namespace tovel::screen {

inline constexpr std::size_t kSlotCount = engine::StatusLine::kSlots;
using SlotRects = std::array<Rect, kSlotCount>;

// Where every element of every screen lies, as an offset from the anchor.
// Slots without an element of their own get (0, 10, 0, 10).
SlotRects SlotRectsFromAnchor(Point anchor);

// How a slot's element is recognised: reference images tried in order in the
// slot's rectangle, at one channel tolerance, all with a 20 % mismatch budget.
struct SlotDetector {
    std::size_t slot;
    std::vector<std::int32_t> referenceIds;
    int tolerance;
};

inline constexpr int kSlotMismatchPercent = 20;

const SlotDetector& DetectorFor(std::size_t slot);

// The rectangle of the table snapshot the hint display shows.
Rect TableSnapshotRect(Point anchor);

}  // namespace tovel::screen
