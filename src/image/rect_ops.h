#pragma once

#include "geometry/geometry.h"

namespace tovel::image {

// The click and report point of a blob or match: the middle pixel, rounding
// towards the right and bottom for even sizes.
constexpr Point RectCentre(const Rect& r) {
    return {r.left + (r.right - r.left + 1) / 2, r.top + (r.bottom - r.top + 1) / 2};
}

constexpr Rect ShiftRect(const Rect& r, std::int32_t dx, std::int32_t dy) {
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

// The same rectangle relative to a region copied from it: top-left at (0, 0).
constexpr Rect NormalizeRect(const Rect& r) { return ShiftRect(r, -r.left, -r.top); }

}  // namespace tovel::image
