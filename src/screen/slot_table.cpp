/*
 * Turns one anchor point on screen into the rectangles where each slot's element is looked for,
 * and gives the reference images and tolerance that recognise a slot's element. Every position is
 * a fixed offset from the anchor, so moving the anchor moves every rectangle with it.
 */
#include "screen/slot_table.h"

#include <stdexcept>

namespace tovel::screen {

SlotRects SlotRectsFromAnchor(Point a) {
    SlotRects r;
    // Slot 0, slot 13 and any slot past 15 keep this filler, since no line below sets them.
    r.fill(Rect{0, 10, 0, 10});
    const std::int32_t x = a.x;
    const std::int32_t y = a.y;
    r[1] = {x - 364, y + 145, x - 269, y + 171};
    // With the anchor at (1000, 500), slot 2 gets {917, 526, 981, 551}.
    r[2] = {x - 83, y + 26, x - 19, y + 51};
    r[3] = {x + 107, y + 153, x + 188, y + 178};
    r[4] = {x + 146, y - 23, x + 198, y + 3};
    r[5] = {x - 553, y + 290, x - 235, y + 511};
    r[6] = {x - 609, y - 60, x - 183, y + 183};
    r[7] = {x - 53, y - 60, x + 227, y + 66};
    r[8] = {x + 192, y - 12, x + 246, y + 13};
    r[9] = {x + 271, y - 10, x + 340, y + 12};
    r[10] = {x + 366, y - 12, x + 417, y + 12};
    r[11] = {x + 154, y - 278, x + 209, y - 244};
    r[12] = {x + 227, y - 296, x + 286, y - 225};
    r[14] = {x + 232, y - 315, x + 284, y - 307};
    r[15] = {x - 14, y + 146, x + 50, y + 194};
    return r;
}

const SlotDetector& DetectorFor(std::size_t slot) {
    // Id 197 has no image: the stock's fourth look can never match.
    static const std::array<SlotDetector, 11> kDetectors = {{
        {1, {200}, 75},
        {2, {191, 192}, 55},
        {4, {185, 186}, 55},
        {5, {987, 986}, 55},
        {6, {991, 992, 989, 990}, 55},
        {7, {188, 189}, 65},
        {8, {178, 179}, 75},
        {9, {180, 181}, 75},
        {10, {194, 195}, 80},
        {11, {182, 183, 196, 197}, 55},
        {15, {193}, 55},
    }};
    // A linear search over the 11 entries; slots 0, 3, 12, 13, 14 and any above 15 throw.
    for (const SlotDetector& detector : kDetectors) {
        if (detector.slot == slot) return detector;
    }
    throw std::invalid_argument("no element is detected in slot " + std::to_string(slot));
}

Rect TableSnapshotRect(Point a) { return {a.x - 73, a.y - 348, a.x + 487, a.y - 32}; }

}  // namespace tovel::screen
