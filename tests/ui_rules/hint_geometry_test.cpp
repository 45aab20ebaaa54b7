/*
 * Tests the hint geometry and HintState. MapWindowPoint scales a window point into the panel's
 * table picture, TablePictureSize caps that picture at 210 by 160, and ElementPosition gives each
 * element's fixed place. HintState's SetHint turns the first action of a hint into markers. Each
 * later Paint of a reading chooses the picture to show and the arrows to draw. Every Paint
 * advances a counter and flips a blink phase; together these decide when arrows show and when
 * markers clear.
 */
#include "ui_rules/hint_geometry.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tovel::ui {
namespace {

// Builds the list one code at a time, so any number of codes, none included, can be written
// inline.
engine::ActionList Actions(std::initializer_list<std::int32_t> codes) {
    engine::ActionList list;
    for (std::int32_t code : codes) list.push_back(code);
    return list;
}

// A reading with 'X' in the given slots.
ShownReading Flags(std::initializer_list<std::size_t> flagged) {
    // The StatusLine converts to ShownReading, which elsewhere is passed as std::nullopt to mean
    // no reading at all.
    engine::StatusLine reading;
    for (std::size_t slot : flagged) reading.Set(slot);
    return reading;
}

// Right and bottom are inclusive: 939 - 100 + 1 gives the 840 width.
constexpr Rect kLargeArea{100, 100, 939, 699};   // 840 x 600
constexpr Rect kSmallArea{0, 0, 199, 149};       // 200 x 150
constexpr Rect kCardTable{10, 20, 570, 336};     // 561 x 317
// Default-constructed, it counts as a 1 by 1 area: it maps points 1:1 and yields a 1 by 1 picture.
constexpr Rect kNoSnapshot{};                    // before the first table scan

struct MapCase {
    const char* name;
    Rect area;
    Point window;
    Point expected;
};

TEST(HintGeometry, MapsWindowPointsIntoTheDisplay) {
    // Results carry an offset of (1, 6) after scaling. For kLargeArea, x scales 840 to 210, so 400
    // gives (400 - 100) / 4 = 75 and then 76. y scales 600 to 160, so 300 gives 200 * 160 / 600 =
    // 53.3, cut to 53 and then 59. The point 90 gives -2.5, which truncates to -2 and then -1.
    // Areas within the cap, and the zero-width one, keep scale 1: x 7 in {5, 0, 4, 199} gives 7 -
    // 5 + 1 = 3.
    const std::vector<MapCase> cases = {
        {"large area shrinks per axis", kLargeArea, {400, 300}, {76, 59}},
        {"small area maps 1:1 at its corner", kSmallArea, {0, 0}, {1, 6}},
        {"small area maps 1:1 at its far corner", kSmallArea, {199, 149}, {200, 155}},
        {"card table", kCardTable, {110, 120}, {38, 56}},
        {"left of the area truncates toward zero", kLargeArea, {90, 100}, {-1, 6}},
        {"empty snapshot rectangle maps 1:1", kNoSnapshot, {5, 5}, {6, 11}},
        {"zero-width rectangle maps 1:1 instead of dividing by zero", {5, 0, 4, 199}, {7, 0}, {3, 6}},
    };
    for (const MapCase& c : cases) {
        const Point got = MapWindowPoint(c.area, c.window);
        EXPECT_EQ(got, c.expected) << c.name << ": got (" << got.x << ", " << got.y << ")";
    }
}

TEST(HintGeometry, TablePictureIsNeverLargerThan210By160) {
    const std::vector<std::pair<Rect, Size>> cases = {
        {kLargeArea, {210, 160}}, {kSmallArea, {200, 150}}, {kCardTable, {210, 160}},
        {{0, 0, 209, 500}, {210, 160}}, {{0, 0, 500, 159}, {210, 160}}, {kNoSnapshot, {1, 1}},
    };
    for (const auto& [area, expected] : cases) {
        // Each axis is capped on its own: {0, 0, 209, 500} is 210 by 501 and gives 210 by 160,
        // while kSmallArea's 200 by 150 passes unchanged.
        const Size got = TablePictureSize(area);
        EXPECT_EQ(got.width, expected.width) << area.right;
        EXPECT_EQ(got.height, expected.height) << area.bottom;
    }
}

TEST(HintGeometry, ElementPositionsAreFixedAndSlots8To12Distinct) {
    // Slots 0 and 7 share (60, 60), slots 8 to 12 step one pixel down from y 61 to 65, and the
    // rest sit at (60, 80).
    const std::vector<Point> expected = {
        {60, 60}, {60, 80}, {60, 80}, {60, 80}, {60, 80}, {60, 80}, {60, 80}, {60, 60}, {60, 61},
        {60, 62}, {60, 63}, {60, 64}, {60, 65}, {60, 80}, {60, 80}, {60, 80}, {60, 80},
    };
    for (std::size_t slot = 0; slot < kElementCount; ++slot) EXPECT_EQ(ElementPosition(slot), expected[slot]) << slot;
    std::set<std::int32_t> ys;
    for (std::size_t slot = 8; slot <= 12; ++slot) ys.insert(ElementPosition(slot).y);
    EXPECT_EQ(ys.size(), 5u);
    // kElementCount, one past the last slot, throws instead of returning a position.
    EXPECT_THROW(ElementPosition(kElementCount), std::out_of_range);
}

struct HintCase {
    const char* name;
    engine::ActionList actions;
    Point click;
    Point shiftClick;
    HintState::Markers expected;
};

TEST(HintState, SetHintPlacesMarkersFromTheFirstAction) {
    const Point none = kNoPoint;
    // Five marker places; the hint fills the first, and a point action's Shift point the second.
    // Code 16 maps the click (400, 300) to (76, 59) and (100, 100) to (1, 6). Slot 9 takes
    // ElementPosition(9), (60, 62). Only the first action counts, so {3, 16, 9} marks slot 3 at
    // (60, 80). Codes 17 and -1 and an empty list leave every marker kNoPoint.
    const std::vector<HintCase> cases = {
        {"point action, click point only", Actions({16}), {400, 300}, none, {{{76, 59}, none, none, none, none}}},
        {"point action, both points", Actions({16}), {400, 300}, {100, 100},
         {{{76, 59}, {1, 6}, none, none, none}}},
        {"point action, shift point only", Actions({16}), none, {100, 100}, {{none, {1, 6}, none, none, none}}},
        {"point action without points", Actions({16}), none, none, {{none, none, none, none, none}}},
        {"slot action", Actions({9}), none, none, {{{60, 62}, none, none, none, none}}},
        {"later actions are ignored", Actions({3, 16, 9}), {400, 300}, none,
         {{{60, 80}, none, none, none, none}}},
        {"empty list", Actions({}), {400, 300}, none, {{none, none, none, none, none}}},
        {"unknown code", Actions({17}), {400, 300}, none, {{none, none, none, none, none}}},
        {"negative code", Actions({-1}), {400, 300}, none, {{none, none, none, none, none}}},
    };
    for (const HintCase& c : cases) {
        HintState state;
        state.SetHint(c.actions, c.click, c.shiftClick, kLargeArea);
        EXPECT_EQ(state.CurrentMarkers(), c.expected) << c.name;
        // SetHint leaves the paint counter at zero and the blink phase false, the shown phase.
        EXPECT_EQ(state.PaintCounter(), 0) << c.name;
        EXPECT_FALSE(state.BlinkPhase()) << c.name;
    }
}

// Brings the state to blink phase true by one paint of a shown hint.
HintState HiddenPhase(const engine::ActionList& actions) {
    HintState state;
    state.SetHint(actions, kNoPoint, kNoPoint, kLargeArea);
    // One paint of a shown hint flips the phase to true, the hidden half of the blink.
    state.Paint(Flags({}), true);
    EXPECT_TRUE(state.BlinkPhase());
    return state;
}

TEST(HintState, OnlyAChangedHintRestartsTheBlinkShown) {
    struct Case {
        const char* name;
        engine::ActionList first;
        engine::ActionList second;
        bool phaseAfter;
    };
    // SetHint restarts the blink shown only when the new markers differ. A repeated hint, or no
    // hint after no hint, keeps phase true.
    const std::vector<Case> cases = {
        {"same hint keeps the rhythm", Actions({9}), Actions({9}), true},
        {"other hint shows at once", Actions({9}), Actions({10}), false},
        {"hint withdrawn shows at once", Actions({9}), Actions({}), false},
        {"no hint after no hint keeps the rhythm", Actions({}), Actions({}), true},
    };
    for (const Case& c : cases) {
        HintState state = HiddenPhase(c.first);
        state.SetHint(c.second, kNoPoint, kNoPoint, kLargeArea);
        EXPECT_EQ(state.BlinkPhase(), c.phaseAfter) << c.name;
    }
}

TEST(HintState, FirstEmptyHintDiffersFromTheZeroPreviousMarkers) {
    HintState state;
    state.Paint(Flags({}), true);
    ASSERT_TRUE(state.BlinkPhase());
    // Even with no hint set before, an empty hint counts as changed here and resets the phase to
    // false.
    state.SetHint(Actions({}), kNoPoint, kNoPoint, kLargeArea);
    EXPECT_FALSE(state.BlinkPhase());
}

TEST(HintState, NoReadingPaintsOnlyTheBackgroundAndChangesNothing) {
    HintState state;
    state.SetHint(Actions({16}), {400, 300}, kNoPoint, kLargeArea);
    const HintState::Markers before = state.CurrentMarkers();
    // Without a reading only the background is planned; counter, phase and markers all stay as
    // SetHint left them.
    const PaintPlan plan = state.Paint(std::nullopt, true);
    EXPECT_EQ(plan.picture, Picture::kNone);
    EXPECT_TRUE(plan.arrows.empty());
    EXPECT_EQ(state.CurrentMarkers(), before);
    EXPECT_EQ(state.PaintCounter(), 0);
    EXPECT_FALSE(state.BlinkPhase());
}

struct PictureCase {
    const char* name;
    engine::ActionList hint;
    ShownReading flags;
    Picture picture;
    std::size_t slot;      // when picture is kElement
    Point arrowCorner;     // kNoPoint: no arrow
};

TEST(HintState, PaintChoosesThePictureAndTheArrow) {
    // Each arrow corner is its marker less (12, 12): (76, 59) gives (64, 47) and slot 9's (60, 62)
    // gives (48, 50). A flagged dialog slot among 0 to 7 wins, the lowest first. Otherwise a
    // flagged slot 8, 9, 10 or 13 that the hint names shows its own picture. Any other reading
    // shows the table, and card labels appear only with the table.
    const std::vector<PictureCase> cases = {
        {"first flagged dialog slot wins", Actions({16}), Flags({3, 9}), Picture::kElement, 3, {64, 47}},
        {"dialog slots come before the marked table slot", Actions({9}), Flags({5, 9}), Picture::kElement, 5,
         {48, 50}},
        {"slot 0 and 7 share a position", Actions({7}), Flags({0, 7}), Picture::kElement, 0, {48, 48}},
        {"marked table slot shows its picture", Actions({9}), Flags({9}), Picture::kElement, 9, {48, 50}},
        {"lowest marked table slot", Actions({8}), Flags({8, 10}), Picture::kElement, 8, {48, 49}},
        {"flagged table slot not marked", Actions({9}), Flags({10}), Picture::kTable, 0, {48, 50}},
        {"stock points into the miniature", Actions({11}), Flags({11}), Picture::kTable, 0, {88, 38}},
        {"slot 12 points into the miniature", Actions({12}), Flags({12}), Picture::kTable, 0, {118, 38}},
        {"stock hint without the stock flagged", Actions({11}), Flags({10}), Picture::kTable, 0, {48, 52}},
        {"slot 13 marked shows its picture", Actions({13}), Flags({13}), Picture::kElement, 13, {48, 68}},
        {"slot 14 is never a picture", Actions({14}), Flags({14}), Picture::kTable, 0, {48, 68}},
        {"point action over the table", Actions({16}), Flags({}), Picture::kTable, 0, {64, 47}},
        {"no hint", Actions({}), Flags({}), Picture::kTable, 0, kNoPoint},
    };
    for (const PictureCase& c : cases) {
        HintState state;
        state.SetHint(c.hint, {400, 300}, kNoPoint, kLargeArea);
        const PaintPlan plan = state.Paint(c.flags, true);
        EXPECT_EQ(plan.picture, c.picture) << c.name;
        if (c.picture == Picture::kElement) {
            EXPECT_EQ(plan.elementSlot, c.slot) << c.name;
        }
        EXPECT_EQ(plan.CardLabels(), c.picture == Picture::kTable) << c.name;
        if (c.arrowCorner == kNoPoint) {
            EXPECT_TRUE(plan.arrows.empty()) << c.name;
        } else {
            ASSERT_EQ(plan.arrows.size(), 1u) << c.name;
            EXPECT_EQ(plan.arrows[0], c.arrowCorner) << c.name;
        }
    }
}

TEST(HintState, StockArrowStaysMovedOnLaterPaints) {
    HintState state;
    state.SetHint(Actions({11}), kNoPoint, kNoPoint, kLargeArea);
    state.Paint(Flags({11}), true);
    // The first paint with slot 11 flagged moves the marker to kStockArrowPoint, so the third
    // paint, shown again, still draws at (88, 38) rather than at slot 11's element position.
    EXPECT_EQ(state.CurrentMarkers()[0], kStockArrowPoint);
    state.Paint(Flags({11}), true);
    const PaintPlan third = state.Paint(Flags({11}), true);
    ASSERT_EQ(third.arrows.size(), 1u);
    EXPECT_EQ(third.arrows[0], (Point{88, 38}));
}

TEST(HintState, ArrowBlinksAndGoesAfterSixPaints) {
    HintState state;
    state.SetHint(Actions({16}), {400, 300}, {100, 100}, kLargeArea);
    // Paint k shows both arrows when k is even; the seventh paint (k = 6)
    // still shows them and then clears the markers.
    const std::vector<bool> shown = {true, false, true, false, true, false, true, false, false};
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const PaintPlan plan = state.Paint(Flags({}), true);
        EXPECT_EQ(plan.arrows.size(), shown[k] ? 2u : 0u) << "paint " << k;
        // The counter counts every paint, including the two after the markers have cleared.
        EXPECT_EQ(state.PaintCounter(), static_cast<std::int32_t>(k + 1));
    }
    EXPECT_EQ(state.CurrentMarkers()[0], kNoPoint);
    EXPECT_EQ(state.CurrentMarkers()[1], kNoPoint);
}

TEST(HintState, WithoutContinuousHintsTheArrowShowsOnce) {
    HintState state;
    state.SetHint(Actions({16}), {400, 300}, kNoPoint, kLargeArea);
    state.Paint(Flags({}), true);  // hidden phase next
    state.SetHint(Actions({16}), {400, 300}, kNoPoint, kLargeArea);
    ASSERT_TRUE(state.BlinkPhase());
    // With continuous hints off, this paint draws the arrow even though the phase says hidden,
    // then clears the marker at once, so the next paint draws nothing.
    EXPECT_EQ(state.Paint(Flags({}), false).arrows.size(), 1u);
    EXPECT_EQ(state.CurrentMarkers()[0], kNoPoint);
    EXPECT_TRUE(state.Paint(Flags({}), false).arrows.empty());
}

TEST(HintState, SameHintEveryScanShowsTheArrowEveryOtherPaint) {
    HintState state;
    std::vector<bool> shown;
    for (int scan = 0; scan < 6; ++scan) {
        // Repeating the same hint before each paint keeps the rhythm, so the arrow alternates
        // shown and hidden across scans.
        state.SetHint(Actions({9}), kNoPoint, kNoPoint, kLargeArea);
        shown.push_back(!state.Paint(Flags({9}), true).arrows.empty());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(HintState, MarkerMappedOutsideTheDisplayIsNotDrawn) {
    HintState state;
    state.SetHint(Actions({16}), {0, 300}, kNoPoint, kLargeArea);  // x maps to -24
    // A marker whose mapped x is negative is dropped rather than drawn at the panel's edge.
    EXPECT_TRUE(state.Paint(Flags({}), true).arrows.empty());
}

}  // namespace
}  // namespace tovel::ui
