#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "image/top_down_view.h"

namespace tovel::image {

// A coarse map of colour space (64 levels per channel) marking every cell
// that may hold a colour within the tolerance of some reference pixel. A
// region pixel in an unmarked cell mismatches every reference pixel, so it
// counts as a mismatch wherever the reference lies over it.
class ReachableColours {
public:
    ReachableColours(const TopDownView& reference, int tolerance);

    bool Unreachable(const std::uint8_t* bgr) const {
        return ((cells_[Word(bgr[0], bgr[1])] >> (bgr[2] >> kShift)) & 1u) == 0;
    }

    static constexpr int kShift = 2;
    static constexpr int kLevels = 256 >> kShift;
    static_assert(kLevels == 64, "a word holds one bit per red level and a mask one bit per blue level");

    static std::size_t Word(std::uint8_t blue, std::uint8_t green) {
        return static_cast<std::size_t>(blue >> kShift) * kLevels + static_cast<std::size_t>(green >> kShift);
    }

private:
    // `rows` has bit b set for every blue level whose words may be nonzero.
    void DilateRed(int reach, std::uint64_t rows);
    void DilateGreen(int reach, std::uint64_t rows);
    void DilateBlue(int reach, std::uint64_t rows);

    std::array<std::uint64_t, kLevels * kLevels> cells_{};
};

// One row's share of the running counts of unreachable pixels, packed: entry
// j stands for the row's pixel 2j, and only even columns are looked up.
struct MarkedRow {
    const std::uint8_t* pixels;  // the row's first pixel (blue, green, red)
    std::int32_t width;          // pixels in the row
    std::uint8_t* marks;         // (width + 1) / 2 entries: the marks of the row they held, replaced
    std::int32_t* sums;          // per entry, moved from the old row's marks to the new
    std::int32_t* prefix;        // prefix[0] = 0; left with prefix[j + 1] = sums[0] + .. + sums[j]
};

// Puts the row's marks into `marks`, 1 for each unreachable pixel, or all 0
// when `reachable` is null, and updates the sums and their prefix.
void ReplaceMarks(const ReachableColours* reachable, const MarkedRow& row);

}  // namespace tovel::image
