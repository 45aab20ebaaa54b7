#include "ui_rules/skin_layout.h"

#include <gtest/gtest.h>

#include "ui_rules/button_look.h"

namespace tovel::ui {
namespace {

// (left, top, right, bottom) with right and bottom just outside the box.
struct Edges {
    int left, top, right, bottom;
};

TextBox FromEdges(Edges e) { return TextBox{e.left, e.top, e.right, e.bottom}; }

struct FieldCase {
    const char* name;
    Size client;
    std::array<Edges, kSkinFieldCount> expected;
};

TEST(SkinFieldRects, FollowTheBottomAndRightEdges) {
    const FieldCase cases[] = {
        {"expanded skin 227x328", {227, 328},
         {{{9, 306, 152, 323}, {168, 306, 227, 321}, {9, 190, 111, 203},
           {112, 190, 222, 203}, {9, 208, 111, 223}, {112, 203, 222, 218}}}},
        {"collapsed by 232 rows", {227, 96},
         {{{9, 74, 152, 91}, {168, 74, 227, 89}, {9, -42, 111, -29},
           {112, -42, 222, -29}, {9, -24, 111, -9}, {112, -29, 222, -14}}}},
        {"high-dpi window 233x387", {233, 387},
         {{{9, 365, 158, 382}, {174, 365, 233, 380}, {15, 249, 117, 262},
           {118, 249, 228, 262}, {15, 267, 117, 282}, {118, 262, 228, 277}}}},
    };
    for (const auto& c : cases) {
        const auto rects = SkinFieldRects(c.client);
        for (int f = 0; f < kSkinFieldCount; ++f) {
            EXPECT_EQ(rects[f], FromEdges(c.expected[f])) << c.name << ", field " << f;
        }
    }
}

TEST(SkinFieldRects, FieldFiveSitsFivePixelsAboveFieldFour) {
    const auto rects = SkinFieldRects({227, 328});
    EXPECT_EQ(rects[2].top, rects[3].top);
    EXPECT_EQ(rects[4].top - rects[5].top, 5);
}

TEST(SkinFieldLayout, MinimisedWindowKeepsTheRectangles) {
    SkinFieldLayout layout;
    EXPECT_TRUE(layout.Resize({227, 328}));
    const TextBox before = layout.Rect(0);
    for (const Size minimised : {Size{227, 0}, Size{0, 0}, Size{160, -4}}) {
        EXPECT_FALSE(layout.Resize(minimised)) << minimised.width << "x" << minimised.height;
        EXPECT_EQ(layout.Rect(0), before);
    }
    EXPECT_TRUE(layout.Resize({227, 96}));
    EXPECT_EQ(layout.Rect(0), SkinFieldRects({227, 96})[0]);
}

TEST(SkinField, ValidIndicesColoursAndBackgroundRow) {
    for (int f = -1; f <= kSkinFieldCount; ++f) {
        EXPECT_EQ(IsSkinField(f), f >= 0 && f <= 5) << f;
    }
    EXPECT_EQ(SkinFieldColor(0), (Rgb{255, 255, 255}));
    EXPECT_EQ(SkinFieldColor(1), (Rgb{255, 255, 255}));
    for (int f = 2; f < kSkinFieldCount; ++f) EXPECT_EQ(SkinFieldColor(f), (Rgb{0, 0, 0})) << f;
    EXPECT_EQ(BackgroundSourceRow(true, 232), 0);
    EXPECT_EQ(BackgroundSourceRow(false, 232), 232);
}

TEST(ChooseButtonLook, PressedThenHoverThenDisabled) {
    struct Case {
        ButtonState state;
        ButtonLook look;
    };
    const Case cases[] = {
        {{false, false, false}, ButtonLook::Normal},
        {{false, true, false}, ButtonLook::Hover},
        {{true, true, false}, ButtonLook::Pressed},
        {{true, false, false}, ButtonLook::Pressed},
        {{false, false, true}, ButtonLook::Disabled},
        // A disabled button still flagged as hovered keeps its hover look.
        {{false, true, true}, ButtonLook::Hover},
        {{true, true, true}, ButtonLook::Pressed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseButtonLook(c.state), c.look)
            << "pressed " << c.state.pressed << " hover " << c.state.hover << " disabled "
            << c.state.disabled;
    }
}

}  // namespace
}  // namespace tovel::ui
