#include "ui/skin_layout.h"

namespace tovel::ui {
namespace {

// The skin's rectangles are given as (left, top, right, bottom) with right
// and bottom just outside the box.
QRect Box(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace

std::array<QRect, kSkinFieldCount> SkinFieldRects(QSize client) {
    const int w = client.width();
    const int h = client.height();
    return {
        Box(9, h - 22, w - 75, h - 5),           // status text, bottom bar
        Box(w - 59, h - 22, w, h - 7),           // play clock, bottom bar
        Box(w - 218, h - 138, w - 116, h - 125), // games count
        Box(w - 115, h - 138, w - 5, h - 125),
        Box(w - 218, h - 120, w - 116, h - 105), // wins count
        // Five pixels above field 4, unlike fields 2 and 3 which share a row.
        Box(w - 115, h - 125, w - 5, h - 110),
    };
}

QColor SkinFieldColor(int field) {
    return field == 0 || field == 1 ? QColor(Qt::white) : QColor(Qt::black);
}

int BackgroundSourceRow(bool expanded, int collapsedOffset) {
    return expanded ? 0 : collapsedOffset;
}

bool SkinFieldLayout::Resize(QSize client) {
    if (client.height() <= 0) return false;
    const auto next = SkinFieldRects(client);
    if (next == rects_) return false;
    rects_ = next;
    return true;
}

}  // namespace tovel::ui
