/*
 * Checks the main dialog's layout rules, which need no window. HighResolutionSize picks a size
 * from the dpi sum, which adds the two axes, so 192 is 96 per inch. ToggleCollapse gives the
 * offsets and control states for one press of the collapse button, and its result feeds the next
 * press through expandedAfter. StartPosition places the window in the free desktop area.
 */
#include "ui_rules/main_dialog_layout.h"

#include <gtest/gtest.h>

namespace tovel::ui {
namespace {

// The rows sit on each side of every step. 193 keeps the picture's size and 194 resizes. The
// height then grows at 242 and again at 290, while the width stays 233.
TEST(HighResolutionSize, FollowsTheThresholdsOfTheDpiSum) {
    struct Case {
        int dpiSum;
        bool resize;
        Size size;
    };
    const Case cases[] = {
        {192, false, {}},          // 96 per inch: the picture's own size
        {193, false, {}},
        {194, true, {233, 387}},   // first step up
        {240, true, {233, 387}},   // 120 per inch
        {241, true, {233, 387}},
        {242, true, {233, 396}},
        {289, true, {233, 396}},
        {290, true, {233, 455}},
        {384, true, {233, 455}},   // 192 per inch
    };
    for (const Case& c : cases) {
        const HighResSize got = HighResolutionSize(c.dpiSum);
        EXPECT_EQ(got.resize, c.resize) << "s=" << c.dpiSum;
        // The size is compared only when a resize is expected, because the rule fixes no size for
        // the picture's own size.
        if (c.resize) {
            EXPECT_EQ(got.size, c.size) << "s=" << c.dpiSum << " got " << got.size.width << "x" << got.size.height;
        }
    }
}

// Both directions move by 232 with opposite signs. The display shows only after expanding, and
// Show Hint is enabled only when expanding while auto-play is off.
TEST(ToggleCollapse, MovesByTheCollapseStepAndKeepsShowHintOffWhileCollapsedOrPlaying) {
    struct Case {
        bool expanded;
        bool autoPlayOn;
        int dy;
        bool visible;
        bool showHint;
    };
    const Case cases[] = {
        {true, false, -232, false, false},  // collapse: no display to hint in
        {true, true, -232, false, false},
        {false, false, 232, true, true},    // expand while idle
        {false, true, 232, true, false},    // expand while auto-play runs
    };
    for (const Case& c : cases) {
        const CollapseStep got = ToggleCollapse(c.expanded, c.autoPlayOn);
        SCOPED_TRACE(testing::Message() << "expanded=" << c.expanded << " autoPlay=" << c.autoPlayOn);
        EXPECT_EQ(got.buttonDy, c.dy);
        // The button moves by the same amount the window's height changes, so the gap below the
        // button stays the same.
        EXPECT_EQ(got.heightDelta, c.dy);
        EXPECT_EQ(got.displayVisible, c.visible);
        EXPECT_EQ(got.expandedAfter, !c.expanded);
        EXPECT_EQ(got.showHintEnabled, c.showHint);
    }
}

// Feeding expandedAfter back in with the same auto-play state must cancel both offsets and end
// expanded, whether or not auto-play runs.
TEST(ToggleCollapse, TwoPressesReturnToTheStart) {
    for (bool autoPlay : {false, true}) {
        const CollapseStep first = ToggleCollapse(true, autoPlay);
        const CollapseStep second = ToggleCollapse(first.expandedAfter, autoPlay);
        EXPECT_EQ(first.buttonDy + second.buttonDy, 0);
        EXPECT_EQ(first.heightDelta + second.heightDelta, 0);
        EXPECT_TRUE(second.expandedAfter);
    }
}

// Rects include their right and bottom edges, so 0..1279 is 1280 wide. x is 1280 − 227 − 8 − 16 =
// 1029, and y is the area's top plus 16 (46 under a panel at 30). An area narrower than the window
// holds x at its left edge, 0.
TEST(StartPosition, TopRightOfTheFreeAreaAndNeverOffIt) {
    const struct {
        Rect available;
        Size window;
        Point expected;
    } cases[] = {
        {{0, 0, 1279, 1023}, {227, 328}, {1280 - 227 - 8 - 16, 16}},
        {{0, 30, 1919, 1079}, {227, 328}, {1920 - 227 - 8 - 16, 46}},   // a panel along the top
        {{1280, 0, 2559, 1023}, {227, 328}, {2560 - 227 - 8 - 16, 16}},  // the second of two screens
        {{0, 0, 199, 599}, {227, 328}, {0, 16}},                         // narrower than the window
    };
    for (const auto& c : cases) EXPECT_EQ(StartPosition(c.available, c.window), c.expected);
}

}  // namespace
}  // namespace tovel::ui
