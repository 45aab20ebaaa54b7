#include "platform/window_capture_plan.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tovel::platform {
namespace {

std::optional<Rect> Overlap(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (r.left > r.right || r.top > r.bottom) return std::nullopt;
    return r;
}

// The edges of `rects` along one axis, as half-open cell boundaries
// (first, last + 1), sorted and without repeats.
template <typename First, typename Last>
std::vector<std::int64_t> CellEdges(const std::vector<Rect>& rects, First first, Last last) {
    std::vector<std::int64_t> edges;
    for (const Rect& r : rects) {
        edges.push_back(first(r));
        edges.push_back(std::int64_t{last(r)} + 1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// How many pixels of each of `overlaps` (top first) show, none of them
// covered by one before it: the plane is cut into the cells the rectangles'
// edges make, and each cell counts for the topmost rectangle holding it.
// A handful of windows make a few hundred cells.
std::vector<std::int64_t> ShownPixels(const std::vector<Rect>& overlaps) {
    const auto xs = CellEdges(overlaps, [](const Rect& r) { return r.left; }, [](const Rect& r) { return r.right; });
    const auto ys = CellEdges(overlaps, [](const Rect& r) { return r.top; }, [](const Rect& r) { return r.bottom; });
    std::vector<std::int64_t> shown(overlaps.size(), 0);
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            for (std::size_t k = 0; k < overlaps.size(); ++k) {
                const Rect& r = overlaps[k];
                if (xs[i] >= r.left && xs[i] <= r.right && ys[j] >= r.top && ys[j] <= r.bottom) {
                    shown[k] += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
                    break;
                }
            }
        }
    }
    return shown;
}

}  // namespace

std::optional<WindowCapturePiece> PlanWindowCapture(std::span<const CaptureCandidate> topFirst, const Rect& request,
                                                    Size screen) {
    // A window's pixels beyond the screen are not there to be read: the
    // server refuses the whole read when any of them is asked for.
    const auto visible = Overlap(request, {0, 0, screen.width - 1, screen.height - 1});
    if (!visible) return std::nullopt;
    std::vector<const CaptureCandidate*> inside;
    std::vector<Rect> overlaps;
    for (const CaptureCandidate& candidate : topFirst) {
        if (const auto overlap = Overlap(*visible, candidate.area)) {
            inside.push_back(&candidate);
            overlaps.push_back(*overlap);
        }
    }
    if (inside.empty()) return std::nullopt;
    const auto shown = ShownPixels(overlaps);
    // max_element keeps the first of equals: the topmost.
    const auto best = static_cast<std::size_t>(std::max_element(shown.begin(), shown.end()) - shown.begin());
    const Rect& overlap = overlaps[best];
    const Point origin{inside[best]->area.left, inside[best]->area.top};
    return WindowCapturePiece{
        inside[best]->window,
        {overlap.left - origin.x, overlap.top - origin.y, overlap.right - origin.x, overlap.bottom - origin.y},
        {overlap.left - request.left, overlap.top - request.top}};
}

}  // namespace tovel::platform
