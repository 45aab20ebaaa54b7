/*
 * Maps game-window points into the hint display and drives its markers. SetHint places up to two
 * markers from the first action. Plan turns them and a status reading into the picture and arrow
 * corners for one paint, without changing anything. Beat then moves a stock or slot 12 marker into
 * the miniature, clears markers once their paints have run out and flips the blink phase.
 */
#include "ui_rules/hint_geometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tovel::ui {
namespace {

// Slots 8 to 12 lie one row apart, so comparing marker 0 with a position picks a single slot;
// slots that share a point match whichever of them the loop meets first.
constexpr std::array<Point, kElementCount> kElementPositions{{
    {60, 60},                                                    // 0
    {60, 80}, {60, 80}, {60, 80}, {60, 80}, {60, 80}, {60, 80},  // 1..6
    {60, 60},                                                    // 7
    {60, 61}, {60, 62}, {60, 63}, {60, 64}, {60, 65},            // 8..12
    {60, 80}, {60, 80}, {60, 80}, {60, 80},                      // 13..16
}};


// Shrink factor for one axis: 1 up to the limit, otherwise limit/extent. For example, a width of
// 420 against 210 gives 0.5.
double AxisScale(std::int32_t extent, std::int32_t limit) {
    if (extent == 0) return 1.0;
    return static_cast<double>(std::min(extent, limit)) / static_cast<double>(extent);
}

}  // namespace

Point MapWindowPoint(const Rect& area, Point window) {
    const double sx = AxisScale(area.Width(), kTableMaxWidth);
    const double sy = AxisScale(area.Height(), kTableMaxHeight);
    // Example: area left 100, width 420, window x 300 gives (300-100)*0.5+1 = 101; truncation
    // drops fractions toward zero.
    const double x = static_cast<double>(window.x - area.left) * sx + kTableOrigin.x;
    const double y = static_cast<double>(window.y - area.top) * sy + kTableOrigin.y;
    return {static_cast<std::int32_t>(std::trunc(x)), static_cast<std::int32_t>(std::trunc(y))};
}

Size TablePictureSize(const Rect& area) {
    return {std::min(area.Width(), kTableMaxWidth), std::min(area.Height(), kTableMaxHeight)};
}

Point ElementPosition(std::size_t slot) { return kElementPositions.at(slot); }

HintState::HintState() { markers_.fill(kNoPoint); }

void HintState::SetHint(const engine::ActionList& actions, Point clickPoint, Point shiftClickPoint,
                        const Rect& area) {
    // Every hint starts with a fresh paint count and no markers, so an empty list or an unknown
    // action leaves nothing marked.
    paintCounter_ = 0;
    markers_.fill(kNoPoint);
    if (!actions.empty()) {
        const std::int32_t action = actions[0];
        if (action == engine::kClickPointAction) {
            if (clickPoint != kNoPoint) markers_[0] = MapWindowPoint(area, clickPoint);
            if (shiftClickPoint != kNoPoint) markers_[1] = MapWindowPoint(area, shiftClickPoint);
        } else if (action >= 0 && action < engine::kClickPointAction) {
            markers_[0] = ElementPosition(static_cast<std::size_t>(action));
        }
    }
    // A changed hint shows at once; the same hint again keeps the rhythm.
    if (markers_ != previous_) blinkPhase_ = false;
    previous_ = markers_;
}

Picture HintState::ChoosePicture(const engine::StatusLine& reading, std::size_t& slot, Point& firstMarker) const {
    firstMarker = markers_[0];
    // A slot up to the last interrupt in the reading wins over any marker; the lowest such slot is
    // shown.
    for (std::size_t i = 0; i <= engine::slot::kLastInterrupt; ++i) {
        if (reading.Has(i)) {
            slot = i;
            return Picture::kElement;
        }
    }
    for (std::size_t j = engine::slot::kMeld; j <= engine::slot::kLastTable; ++j) {
        // A table slot is shown on its own only when the reading has it and marker 0 points
        // exactly at its position.
        if (!reading.Has(j) || markers_[0] != ElementPosition(j)) continue;
        // The stock and slot 12 are pointed at inside the miniature.
        if (j == engine::slot::kStock) {
            firstMarker = kStockArrowPoint;
            break;
        }
        if (j == engine::slot::kDiscardPile) {
            firstMarker = kSlot12ArrowPoint;
            break;
        }
        slot = j;
        return Picture::kElement;
    }
    // Reached also after the break for the stock or slot 12, so those show the miniature with the
    // redirected arrow.
    return Picture::kTable;
}

PaintPlan HintState::Plan(const ShownReading& reading, bool alwaysHint) const {
    PaintPlan plan;
    if (!reading) return plan;
    // Works on a copy so Plan stays const; ChoosePicture may redirect the copy's first marker.
    Markers markers = markers_;
    plan.picture = ChoosePicture(*reading, plan.elementSlot, markers[0]);
    for (const Point& marker : markers) {
        if (!IsValidPoint(marker)) continue;
        // With continuous hints the arrow is skipped while the blink phase is set; without them
        // every valid marker gets an arrow.
        if (!blinkPhase_ || !alwaysHint) plan.arrows.push_back({marker.x - kArrowOffset, marker.y - kArrowOffset});
    }
    return plan;
}

void HintState::Beat(const ShownReading& reading, bool alwaysHint) {
    if (!reading) return;
    std::size_t slot = 0;
    // The move into the miniature sticks, so that later paints keep
    // pointing there.
    ChoosePicture(*reading, slot, markers_[0]);
    for (Point& marker : markers_) {
        // With continuous hints a marker survives until paintCounter_ exceeds kMarkerPaints;
        // without them the first beat clears it, so it shows on one paint only.
        if (IsValidPoint(marker) && (paintCounter_ > kMarkerPaints || !alwaysHint)) marker = kNoPoint;
    }
    ++paintCounter_;
    blinkPhase_ = !blinkPhase_;
}

bool HintState::HasMarkers() const {
    for (const Point& marker : markers_) {
        if (IsValidPoint(marker)) return true;
    }
    return false;
}

}  // namespace tovel::ui
