/*
 * Finds the extreme pixel that matches a colour within a tolerance inside a window of an image.
 * Images of other depths are first converted to 24 bits. The window is clamped to a half-open span
 * inside the image. The search then reads rows top-down through a TopDownView, stepping three
 * bytes per pixel.
 */
#include "image/find_edge_pixel.h"

#include <algorithm>

#include "image/image_region.h"
#include "image/top_down_view.h"

namespace tovel::image {

namespace {

struct Span {
    std::int32_t left, top, right, bottom;  // right and bottom exclusive
    bool Empty() const { return left >= right || top >= bottom; }
};

// An inclusive window grows right and bottom by one, which makes it exclusive. The sums are
// 64-bit, so a right of INT32_MAX cannot overflow. For example, an inclusive right of 10 on an
// 8-wide image gives 11, which clamps to 8.
Span ClipWindow(const Rect& window, bool inclusive, std::int32_t width, std::int32_t height) {
    const std::int64_t grow = inclusive ? 1 : 0;
    const auto clip = [](std::int64_t v, std::int32_t limit) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, limit));
    };
    return {clip(window.left, width), clip(window.top, height), clip(window.right + grow, width),
            clip(window.bottom + grow, height)};
}

std::optional<Point> FirstInRow(const TopDownView& view, const Span& s, std::int32_t y, Colour colour, int tolerance) {
    const std::uint8_t* p = view.Pixel(s.left, y);
    for (std::int32_t x = s.left; x < s.right; ++x, p += 3) {
        if (MatchesWithin(p, colour, tolerance)) return Point{x, y};
    }
    return std::nullopt;
}

// Every row of the span is scanned, because a later row may hold a more extreme column.
std::optional<Point> ExtremeColumn(const TopDownView& view, const Span& s, Colour colour, int tolerance,
                                   bool rightmost) {
    std::optional<Point> best;
    for (std::int32_t y = s.top; y < s.bottom; ++y) {
        const std::uint8_t* p = view.Pixel(s.left, y);
        for (std::int32_t x = s.left; x < s.right; ++x, p += 3) {
            if (!MatchesWithin(p, colour, tolerance)) continue;
            // The strict comparison keeps the first pixel found on equal x. Rows are read
            // top-down, so that pixel is the upper one.
            if (!best || (rightmost ? x > best->x : x < best->x)) best = Point{x, y};
        }
    }
    return best;
}

}  // namespace

std::optional<Point> FindEdgePixel(const DibImage& image, Colour colour, const Rect& window, Edge edge,
                                   bool inclusive, int tolerance) {
    if (!image.IsValid()) return std::nullopt;
    // The recursion runs on a converted temporary, and the search then reads that copy.
    if (image.GetBpp() != 24) return FindEdgePixel(To24Bit(image), colour, window, edge, inclusive, tolerance);
    const Span s = ClipWindow(window, inclusive, image.GetWidth(), image.GetHeight());
    // A window lying wholly outside the image clamps to an empty span here.
    if (s.Empty()) return std::nullopt;
    const TopDownView view(image);
    switch (edge) {
        case Edge::Leftmost: return ExtremeColumn(view, s, colour, tolerance, false);
        case Edge::Rightmost: return ExtremeColumn(view, s, colour, tolerance, true);
        case Edge::Topmost:
            for (std::int32_t y = s.top; y < s.bottom; ++y) {
                if (auto found = FirstInRow(view, s, y, colour, tolerance)) return found;
            }
            return std::nullopt;
        case Edge::Bottommost:
            // The scan starts at bottom - 1 because bottom is exclusive.
            for (std::int32_t y = s.bottom - 1; y >= s.top; --y) {
                if (auto found = FirstInRow(view, s, y, colour, tolerance)) return found;
            }
            return std::nullopt;
    }
    // This is reached only for an Edge value outside the four enumerators.
    return std::nullopt;
}

}  // namespace tovel::image
