#include "image/template_search.h"

#include <algorithm>
#include <array>
#include <vector>

#include "image/image_region.h"
#include "image/top_down_view.h"

namespace tovel::image {

namespace {

bool Mismatch(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
    const auto far = [tolerance](int p, int q) { return p - q > tolerance || q - p > tolerance; };
    return far(a[0], b[0]) || far(a[1], b[1]) || far(a[2], b[2]);
}

// The full comparison of one candidate, abandoned as soon as the budget is
// exceeded.
bool CandidateMatches(const TopDownView& region, const TopDownView& reference, std::int32_t x, std::int32_t y,
                      std::int64_t budget, int tolerance) {
    std::int64_t misses = 0;
    const std::int32_t rowBytes = 3 * reference.Width();
    for (std::int32_t ty = 0; ty < reference.Height(); ++ty) {
        const std::uint8_t* a = region.Pixel(x, y + ty);
        const std::uint8_t* b = reference.Row(ty);
        for (std::int32_t i = 0; i < rowBytes; i += 3) {
            if (Mismatch(a + i, b + i, tolerance) && ++misses > budget) return false;
        }
    }
    return true;
}

Point Centre(std::int32_t x, std::int32_t y, const TopDownView& reference) {
    return {x + reference.Width() / 2, y + reference.Height() / 2};
}

std::optional<Point> PlainScan(const TopDownView& region, const TopDownView& reference, std::int64_t budget,
                               int tolerance) {
    for (std::int32_t y = 0; y + reference.Height() <= region.Height(); ++y) {
        for (std::int32_t x = 0; x + reference.Width() <= region.Width(); ++x) {
            if (CandidateMatches(region, reference, x, y, budget, tolerance)) return Centre(x, y, reference);
        }
    }
    return std::nullopt;
}

// A coarse map of colour space (64 levels per channel) marking every cell
// that may hold a colour within the tolerance of some reference pixel. A
// region pixel in an unmarked cell mismatches every reference pixel, so it
// counts as a mismatch wherever the reference lies over it.
class ReachableColours {
public:
    ReachableColours(const TopDownView& reference, int tolerance) {
        for (std::int32_t y = 0; y < reference.Height(); ++y) {
            const std::uint8_t* p = reference.Row(y);
            for (std::int32_t x = 0; x < reference.Width(); ++x, p += 3) {
                cells_[Word(p[0], p[1])] |= std::uint64_t{1} << (p[2] >> kShift);
            }
        }
        // A channel within t of c lies at most ceil(t / cell size) cells from c's cell.
        const int reach = std::min((tolerance + (1 << kShift) - 1) >> kShift, kLevels - 1);
        DilateRed(reach);
        DilateWords(reach, Axis::Green);
        DilateWords(reach, Axis::Blue);
    }

    bool Unreachable(const std::uint8_t* bgr) const {
        return ((cells_[Word(bgr[0], bgr[1])] >> (bgr[2] >> kShift)) & 1u) == 0;
    }

private:
    static constexpr int kShift = 2;
    static constexpr int kLevels = 256 >> kShift;

    static std::size_t Word(std::uint8_t blue, std::uint8_t green) {
        return static_cast<std::size_t>(blue >> kShift) * kLevels + static_cast<std::size_t>(green >> kShift);
    }

    // Each pass ORs in the neighbours at distance d, growing the covered
    // radius from c to c + d with d <= c + 1, so a reach of r takes about
    // log2(r) passes.
    template <typename Pass>
    static void Grow(int reach, Pass pass) {
        for (int covered = 0; covered < reach;) {
            const int d = std::min(covered + 1, reach - covered);
            pass(d);
            covered += d;
        }
    }

    void DilateRed(int reach) {
        Grow(reach, [this](int d) {
            for (std::uint64_t& word : cells_) word |= (word << d) | (word >> d);
        });
    }

    enum class Axis { Green, Blue };

    // Words are indexed blue level * kLevels + green level.
    void DilateWords(int reach, Axis axis) {
        const int step = axis == Axis::Green ? 1 : kLevels;
        Grow(reach, [this, step](int d) {
            const std::array<std::uint64_t, kLevels * kLevels> before = cells_;
            for (int b = 0; b < kLevels; ++b) {
                for (int g = 0; g < kLevels; ++g) {
                    const int along = axis_index(b, g, step);
                    const int at = b * kLevels + g;
                    std::uint64_t grown = before[static_cast<std::size_t>(at)];
                    if (along - d >= 0) grown |= before[static_cast<std::size_t>(at - d * step)];
                    if (along + d < kLevels) grown |= before[static_cast<std::size_t>(at + d * step)];
                    cells_[static_cast<std::size_t>(at)] = grown;
                }
            }
        });
    }

    static int axis_index(int b, int g, int step) { return step == 1 ? g : b; }

    std::array<std::uint64_t, kLevels * kLevels> cells_{};
};

// Visits candidates in the same order as PlainScan, but first bounds each
// candidate's mismatches from below by the number of unreachable region
// pixels under it (kept as running column and window sums). Only candidates
// whose bound fits the budget get the full comparison, so the answer is the
// same as PlainScan's.
std::optional<Point> FilteredScan(const TopDownView& region, const TopDownView& reference, std::int64_t budget,
                                  int tolerance) {
    const ReachableColours reachable(reference, tolerance);
    const std::int32_t width = region.Width();
    const std::int32_t w = reference.Width();
    const std::int32_t h = reference.Height();

    std::vector<std::uint8_t> unreachable(static_cast<std::size_t>(width) * static_cast<std::size_t>(region.Height()));
    const auto markRow = [&](std::int32_t y) {
        const std::uint8_t* p = region.Row(y);
        std::uint8_t* out = unreachable.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        for (std::int32_t x = 0; x < width; ++x, p += 3) out[x] = reachable.Unreachable(p) ? 1 : 0;
    };
    const auto rowOf = [&](std::int32_t y) {
        return unreachable.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    };

    std::vector<std::int32_t> columnSums(static_cast<std::size_t>(width), 0);
    for (std::int32_t y = 0; y < h; ++y) {
        markRow(y);
        const std::uint8_t* row = rowOf(y);
        for (std::int32_t x = 0; x < width; ++x) columnSums[static_cast<std::size_t>(x)] += row[x];
    }

    for (std::int32_t y = 0;; ++y) {
        std::int64_t windowSum = 0;
        for (std::int32_t x = 0; x < w; ++x) windowSum += columnSums[static_cast<std::size_t>(x)];
        for (std::int32_t x = 0; x + w <= width; ++x) {
            if (windowSum <= budget && CandidateMatches(region, reference, x, y, budget, tolerance)) {
                return Centre(x, y, reference);
            }
            if (x + w < width) {
                windowSum += columnSums[static_cast<std::size_t>(x + w)] - columnSums[static_cast<std::size_t>(x)];
            }
        }
        if (y + h >= region.Height()) break;
        markRow(y + h);
        const std::uint8_t* leaving = rowOf(y);
        const std::uint8_t* entering = rowOf(y + h);
        for (std::int32_t x = 0; x < width; ++x) columnSums[static_cast<std::size_t>(x)] += entering[x] - leaving[x];
    }
    return std::nullopt;
}

}  // namespace

std::int64_t MissBudget(int percent, std::int32_t width, std::int32_t height) {
    const float pixels = static_cast<float>(static_cast<std::int64_t>(width) * height);
    const float budget = static_cast<float>(percent) / 100.0f * pixels;
    // Truncation toward zero; the clamp only keeps absurd percents defined.
    return static_cast<std::int64_t>(std::clamp(budget, -1.0e15f, 1.0e15f));
}

std::optional<Point> FindTemplateInImage(const DibImage& region, const DibImage& reference, int percent,
                                         int tolerance, TemplateScan scan) {
    if (!region.IsValid() || !reference.IsValid()) return std::nullopt;
    if (reference.GetWidth() > region.GetWidth() || reference.GetHeight() > region.GetHeight()) return std::nullopt;
    if (region.GetBpp() != 24) return FindTemplateInImage(To24Bit(region), reference, percent, tolerance, scan);
    if (reference.GetBpp() != 24) return FindTemplateInImage(region, To24Bit(reference), percent, tolerance, scan);

    const TopDownView regionView(region);
    const TopDownView referenceView(reference);
    const std::int64_t budget = MissBudget(percent, reference.GetWidth(), reference.GetHeight());
    // With a budget this large, or a tolerance that lets every colour through,
    // the bound rejects nothing and would only cost time.
    const bool boundUseless = tolerance >= 255 || budget >= static_cast<std::int64_t>(reference.GetWidth()) * reference.GetHeight();
    if (scan == TemplateScan::Plain || boundUseless) return PlainScan(regionView, referenceView, budget, tolerance);
    return FilteredScan(regionView, referenceView, budget, tolerance);
}

}  // namespace tovel::image
