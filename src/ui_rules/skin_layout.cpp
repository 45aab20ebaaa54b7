#include "ui_rules/skin_layout.h"

namespace tovel::ui {

std::array<TextBox, kSkinFieldCount> SkinFieldRects(Size client) {
    const int w = client.width;
    const int h = client.height;
    return {
        TextBox{9, h - 22, w - 75, h - 5},            // status text, bottom bar
        TextBox{w - 59, h - 22, w, h - 7},            // play clock, bottom bar
        TextBox{w - 218, h - 138, w - 116, h - 125},  // games count
        TextBox{w - 115, h - 138, w - 5, h - 125},
        TextBox{w - 218, h - 120, w - 116, h - 105},  // wins count
        // Five pixels above field 4, unlike fields 2 and 3 which share a row.
        TextBox{w - 115, h - 125, w - 5, h - 110},
    };
}

Rgb SkinFieldColor(int field) {
    return field == 0 || field == 1 ? Rgb{255, 255, 255} : Rgb{0, 0, 0};
}

int BackgroundSourceRow(bool expanded, int collapsedOffset) {
    return expanded ? 0 : collapsedOffset;
}

bool SkinFieldLayout::Resize(Size client) {
    if (client.height <= 0) return false;
    const auto next = SkinFieldRects(client);
    if (next == rects_) return false;
    rects_ = next;
    return true;
}

}  // namespace tovel::ui
