#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <array>

// Window-free rules of the skinned main window: where its six text fields
// sit for a given client size, what colour each is drawn in, and which
// background row the paint starts from.
namespace tovel::ui {

inline constexpr int kSkinFieldCount = 6;

// True for the indices 0..5; anything else names no field.
constexpr bool IsSkinField(int field) { return field >= 0 && field < kSkinFieldCount; }

// The field rectangles for a client area of `client`. The corners are
// anchored to the bottom and right edges, so the fields follow the bottom
// bar when the window collapses. Each rectangle ends just before its right
// and bottom coordinates (a text box, not an inclusive pixel rectangle).
std::array<QRect, kSkinFieldCount> SkinFieldRects(QSize client);

// Fields 0 and 1 sit on the dark bottom bar and are white; the statistics
// fields sit on the light panel and are black.
QColor SkinFieldColor(int field);

// First background row shown: the top while expanded, `collapsedOffset`
// while collapsed (the collapsed window shows only the picture's bottom part).
int BackgroundSourceRow(bool expanded, int collapsedOffset);

// Holds the field rectangles across size changes. A size of zero or negative
// height is a minimised window: the rectangles stay as they were, so the
// texts come back in place when the window is restored.
class SkinFieldLayout {
public:
    // Returns true when the rectangles changed.
    bool Resize(QSize client);
    const QRect& Rect(int field) const { return rects_.at(static_cast<std::size_t>(field)); }

private:
    std::array<QRect, kSkinFieldCount> rects_{};
};

}  // namespace tovel::ui
