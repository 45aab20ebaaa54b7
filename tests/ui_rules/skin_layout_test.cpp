#include "ui_rules/skin_layout.h"

#include <gtest/gtest.h>

#include "ui_rules/button_look.h"

namespace tovel::ui {
namespace {

// The fields belong to the bottom bar and the statistics panel, which the
// window keeps at its bottom right however tall or wide it is: collapsing
// moves every field up by the rows taken away, a wider window moves them
// right, and no field ever spills out of the expanded window or onto another.
TEST(SkinFieldRects, FollowTheBottomAndRightEdges) {
    const auto expanded = SkinFieldRects({227, 328});
    const auto collapsed = SkinFieldRects({227, 328 - 232});
    const auto wider = SkinFieldRects({233, 328});
    for (int f = 0; f < kSkinFieldCount; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(collapsed[f].top, expanded[f].top - 232);
        EXPECT_EQ(collapsed[f].bottom, expanded[f].bottom - 232);
        EXPECT_EQ(collapsed[f].left, expanded[f].left);
        EXPECT_EQ(wider[f].right, expanded[f].right + 6);
        EXPECT_GT(expanded[f].Width(), 0);
        EXPECT_GT(expanded[f].Height(), 0);
        EXPECT_GE(expanded[f].left, 0);
        EXPECT_LE(expanded[f].right, 227);
        EXPECT_LE(expanded[f].bottom, 328);
    }
    // The status text keeps its left edge and grows; the rest move right.
    EXPECT_EQ(wider[0].left, expanded[0].left);
    for (int f = 1; f < kSkinFieldCount; ++f) EXPECT_EQ(wider[f].left, expanded[f].left + 6) << f;
    // The two bottom-bar fields sit side by side, not over each other.
    EXPECT_LE(expanded[0].right, expanded[1].left);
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
