#pragma once

#include <array>
#include <cstdint>

#include "geometry/geometry.h"

// Window-free rules of the skinned main window: where its six text fields
// sit for a given client size, what colour each is drawn in, and which
// background row the paint starts from.
namespace tovel::ui {

inline constexpr int kSkinFieldCount = 6;

// True for the indices 0..5; anything else names no field.
constexpr bool IsSkinField(int field) { return field >= 0 && field < kSkinFieldCount; }

// A text field's box: left and top inside, right and bottom just outside,
// the way a text-drawing call takes its rectangle.
struct TextBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const TextBox&, const TextBox&) = default;
};

// A colour as red, green and blue, so that neither window's packing order
// leaks into the rules.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The field boxes for a client area of `client`. The corners are anchored
// to the bottom and right edges, so the fields follow the bottom bar when
// the window collapses.
std::array<TextBox, kSkinFieldCount> SkinFieldRects(Size client);

// Fields 0 and 1 sit on the dark bottom bar and are white; the statistics
// fields sit on the light panel and are black.
Rgb SkinFieldColor(int field);

// First background row shown: the top while expanded, `collapsedOffset`
// while collapsed (the collapsed window shows only the picture's bottom part).
int BackgroundSourceRow(bool expanded, int collapsedOffset);

// Holds the field boxes across size changes. A size of zero or negative
// height is a minimised window: the boxes stay as they were, so the texts
// come back in place when the window is restored.
class SkinFieldLayout {
public:
    // Returns true when the boxes changed.
    bool Resize(Size client);
    const TextBox& Rect(int field) const { return rects_.at(static_cast<std::size_t>(field)); }

private:
    std::array<TextBox, kSkinFieldCount> rects_{};
};

}  // namespace tovel::ui
