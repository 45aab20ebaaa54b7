#include "image/reachable_colours.h"

#include <algorithm>
#include <bit>

namespace tovel::image {

namespace {

// Each pass ORs in the neighbours at distance d, growing the covered
// radius from c to c + d with d <= c + 1, so a reach of r takes about
// log2(r) passes.
template <typename Pass>
void Grow(int reach, Pass pass) {
    for (int covered = 0; covered < reach;) {
        const int d = std::min(covered + 1, reach - covered);
        pass(d);
        covered += d;
    }
}

// Calls f with the index of the first word of each blue level set in `rows`.
template <typename F>
void ForEachRow(std::uint64_t rows, F f) {
    for (; rows != 0; rows &= rows - 1) {
        f(static_cast<std::size_t>(std::countr_zero(rows)) * ReachableColours::kLevels);
    }
}

// One pass over the row's entries, with everything it reads held in locals:
// the byte stores could otherwise alias it.
template <typename Unreachable>
void ReplaceWith(const MarkedRow& row, Unreachable unreachable) {
    const std::uint8_t* pixels = row.pixels;
    std::uint8_t* marks = row.marks;
    std::int32_t* sums = row.sums;
    std::int32_t* prefix = row.prefix;
    const std::size_t entries = (static_cast<std::size_t>(row.width) + 1) / 2;
    std::int32_t running = 0;
    for (std::size_t j = 0; j < entries; ++j) {
        const std::int32_t mark = unreachable(pixels + 6 * j) ? 1 : 0;
        const std::int32_t sum = sums[j] + mark - marks[j];
        marks[j] = static_cast<std::uint8_t>(mark);
        sums[j] = sum;
        running += sum;
        prefix[j + 1] = running;
    }
}

}  // namespace

ReachableColours::ReachableColours(const TopDownView& reference, int tolerance) {
    // Blue levels whose words may be nonzero: the dilations pass over those
    // only, as an icon's colours fill few of them.
    std::uint64_t rows = 0;
    for (std::int32_t y = 0; y < reference.Height(); ++y) {
        const std::uint8_t* p = reference.Row(y);
        for (std::int32_t x = 0; x < reference.Width(); ++x, p += 3) {
            cells_[Word(p[0], p[1])] |= std::uint64_t{1} << (p[2] >> kShift);
            rows |= std::uint64_t{1} << (p[0] >> kShift);
        }
    }
    // A channel within t of c lies at most ceil(t / cell size) cells from c's cell.
    const int reach = std::min((tolerance + (1 << kShift) - 1) >> kShift, kLevels - 1);
    DilateRed(reach, rows);
    DilateGreen(reach, rows);
    DilateBlue(reach, rows);
}

void ReachableColours::DilateRed(int reach, std::uint64_t rows) {
    ForEachRow(rows, [this, reach](std::size_t row) {
        std::uint64_t* words = cells_.data() + row;
        Grow(reach, [words](int d) {
            for (std::size_t g = 0; g < kLevels; ++g) words[g] |= (words[g] << d) | (words[g] >> d);
        });
    });
}

// Words are indexed blue level * kLevels + green level. Each pass ORs into
// every word its neighbours d levels away along one axis, those that exist;
// the loops are split by which neighbour they take so that none of them
// branches.
void ReachableColours::DilateGreen(int reach, std::uint64_t rows) {
    ForEachRow(rows, [this, reach](std::size_t row) {
        std::uint64_t* out = cells_.data() + row;
        Grow(reach, [out](int d) {
            const auto step = static_cast<std::size_t>(d);
            std::array<std::uint64_t, kLevels> before;
            std::copy_n(out, kLevels, before.begin());
            for (std::size_t g = step; g < kLevels; ++g) out[g] |= before[g - step];
            for (std::size_t g = 0; g + step < kLevels; ++g) out[g] |= before[g + step];
        });
    });
}

// Each pass spreads every row that may be nonzero to the rows d levels away.
void ReachableColours::DilateBlue(int reach, std::uint64_t rows) {
    Grow(reach, [this, &rows](int d) {
        std::array<std::uint64_t, kLevels * kLevels> before;
        ForEachRow(rows, [&](std::size_t row) {
            std::copy_n(cells_.begin() + static_cast<std::ptrdiff_t>(row), kLevels,
                        before.begin() + static_cast<std::ptrdiff_t>(row));
        });
        const std::size_t step = static_cast<std::size_t>(d) * kLevels;
        ForEachRow(rows, [&](std::size_t row) {
            const std::uint64_t* from = before.data() + row;
            if (row >= step) {
                std::uint64_t* below = cells_.data() + row - step;
                for (std::size_t g = 0; g < kLevels; ++g) below[g] |= from[g];
            }
            if (row + step < cells_.size()) {
                std::uint64_t* above = cells_.data() + row + step;
                for (std::size_t g = 0; g < kLevels; ++g) above[g] |= from[g];
            }
        });
        rows |= (rows << d) | (rows >> d);
    });
}

void ReplaceMarks(const ReachableColours* reachable, const MarkedRow& row) {
    if (reachable != nullptr) {
        ReplaceWith(row, [reachable](const std::uint8_t* bgr) { return reachable->Unreachable(bgr); });
    } else {
        ReplaceWith(row, [](const std::uint8_t*) { return false; });
    }
}

}  // namespace tovel::image
