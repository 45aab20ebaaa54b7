/*
 * Test helpers for the hint display. Filled makes a one-colour 24-bit picture and Line builds a
 * status line with chosen slots set. FakeHintSource answers every HintSource query from public
 * fields that tests set directly. A test changes a field between two readings to stand for a new
 * scan result.
 */
#pragma once

#include <array>
#include <initializer_list>

#include "engine/status_line.h"
#include "image/colour.h"
#include "image/dib_image.h"
#include "ui_rules/hint_geometry.h"
#include "ui_rules/hint_source.h"

namespace tovel::ui::test_support {

// A 24-bit picture of one colour.
inline image::DibImage Filled(int width, int height, image::Colour colour) {
    image::DibImage dib;
    dib.Create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) dib.WritePixel(x, y, colour);
    }
    return dib;
}

// A status line with `flagged` slots set.
inline engine::StatusLine Line(std::initializer_list<std::size_t> flagged) {
    engine::StatusLine line;
    for (std::size_t slot : flagged) line.Set(slot);
    return line;
}

// Synthetic scan results for a hint display; tests fill in what they need.
class FakeHintSource : public HintSource {
public:
    // at() throws std::out_of_range for a slot at or past kElementCount instead of reading outside
    // the array.
    const image::DibImage& ElementSnapshot(std::size_t slot) const override { return elements.at(slot); }
    const image::DibImage& TableSnapshot() const override { return table; }
    Rect TableSnapshotArea() const override { return area; }
    const engine::CardVector& Hand() const override { return hand; }
    const engine::CardVector& DiscardCards() const override { return discard; }
    Point ClickPoint() const override { return click; }
    Point ShiftClickPoint() const override { return shiftClick; }
    bool AlwaysHint() const override { return alwaysHint; }

    std::array<image::DibImage, kElementCount> elements;
    image::DibImage table;
    Rect area;
    engine::CardVector hand;
    engine::CardVector discard;
    // Both points start as kNoPoint, so a fake gives no click or Shift-click marker until a test
    // sets one.
    Point click = kNoPoint;
    Point shiftClick = kNoPoint;
    // Defaults to true, so AlwaysHint reports continuous hints unless a test turns it off.
    bool alwaysHint = true;
};

}  // namespace tovel::ui::test_support
