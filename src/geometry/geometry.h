#pragma once

#include <cstdint>

// Small value types shared by every layer. All coordinates are pixels; a
// rectangle is inclusive on all four sides, so a one-pixel rectangle has
// left == right and top == bottom.
namespace tovel {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(Point, Point) = default;
};

// (-1, -1) is "no point"; a point is usable only when both coordinates are above -1.
inline constexpr Point kNoPoint{-1, -1};

constexpr bool IsValidPoint(Point p) { return p.x > -1 && p.y > -1; }

struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    constexpr std::int32_t Width() const { return right - left + 1; }
    constexpr std::int32_t Height() const { return bottom - top + 1; }
    constexpr bool Contains(Point p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

}  // namespace tovel
