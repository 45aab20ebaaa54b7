/*
 * Tests Think, the routine that picks the card or pile point to click next. It takes ThinkInputs
 * (hand, status line, discard cards, meld ranks, then the marker-seen flag and the natural-canasta
 * setting) and returns a ThinkResult with a target and an optional Shift-click point. MakeHand
 * places card i at x = 100 + 40i, y = 500, so At names the expected point. A fixed seed keeps
 * every random choice repeatable. The cases cover the first-meld minimum, row preference, putting
 * back stray selections, discard order and the pile pick-up paths.
 */
#include "engine/click_target.h"

#include <gtest/gtest.h>

#include "hand_builder.h"

namespace tovel::engine {
namespace {

using testing::MakeHand;
using testing::MakeStatus;

// The screen point of card i, in the form a ThinkResult reports.
Point At(const CardVector& hand, std::size_t i) { return {hand[i].x, hand[i].y}; }

ThinkResult RunThink(const ThinkInputs& in) {
    // A new generator with seed 3 on each call, so results never depend on earlier calls.
    SeededRandom random(3);
    return Think(in, random);
}

TEST(Think, LowValueFirstMeldIsNotStartedAndASingleIsChosenInstead) {
    // With no meld ranks the side is not down. The seven fours at 5 points each make 35, so the K
    // at index 7 is chosen with no Shift point.
    ThinkInputs in{MakeHand("4444444K"), StatusLine{}, {}, {}, false, false};
    const ThinkResult r = RunThink(in);
    EXPECT_EQ(r.target, At(in.workHand, 7)) << "the plan of fours is worth only 35";
    EXPECT_EQ(r.shiftClickPoint, kNoPoint);
}

TEST(Think, FirstMeldOfExactlyMinimumValueSelectsTheRightmostPlanCardWithShift) {
    // Five tens at 10 and two X at 50 add up to 150. The target is index 6, the rightmost card of
    // the plan, and the same point is Shift-clicked.
    ThinkInputs in{MakeHand("TTTTTXXK"), StatusLine{}, {}, {}, false, false};
    const ThinkResult r = RunThink(in);
    EXPECT_EQ(r.target, At(in.workHand, 6));
    EXPECT_EQ(r.shiftClickPoint, r.target);
}

TEST(Think, UpperRowCardIsPreferredOverAFurtherRightLowerRowCard) {
    // Card 1 is moved to the upper row at x = 120 and card 0 to x = 300. Meld rank 13 marks the
    // side as down, and the upper-row card still wins.
    CardVector hand = MakeHand("KKK");
    hand[0].x = 300;
    hand[1].x = 120;
    hand[1].upperRow = true;
    hand[2].selected = true;
    ThinkInputs in{hand, StatusLine{}, {}, {13}, false, false};
    EXPECT_EQ(RunThink(in).target, At(hand, 1));
}

TEST(Think, SelectedCardOutsideEveryPlanIsPutBackWithAPlainClick) {
    // The selected Q belongs to no plan of kings, so it is clicked plainly, while the Shift point
    // stays on the K at index 2.
    CardVector hand = MakeHand("KKKQ");
    hand[3].selected = true;
    ThinkInputs in{hand, StatusLine{}, {}, {4}, false, false};
    const ThinkResult r = RunThink(in);
    EXPECT_EQ(r.target, At(hand, 3));
    EXPECT_EQ(r.shiftClickPoint, At(hand, 2)) << "the meld card found before stays the Shift target";
}

// slots are the status-line slots to set. expected is a hand index, and shift means the Shift
// point must equal the target.
struct DiscardCase {
    const char* what;
    const char* hand;
    std::vector<std::int32_t> meldRanks;
    std::vector<std::size_t> selected;
    std::vector<std::size_t> slots;
    std::optional<std::size_t> expected;  // index of the chosen card, nullopt for no target
    bool shift = false;
};

TEST(Think, LayOffAndDiscardChoice) {
    const DiscardCase cases[] = {
        {"threes go first", "83", {}, {}, {}, 1},
        {"ranks held once before pairs, lowest first", "JJKQ", {}, {}, {}, 3},
        {"pairs in pass two, lowest rank first", "JJQQ", {}, {}, {}, 0},
        {"a melded rank comes first", "JJQQ", {12}, {}, {}, 2},
        {"melded ranks in their order", "JJQQ", {12, 11}, {}, {}, 2},
        {"wild cards only when nothing else is held", "2X2", {}, {}, {}, 1},
        {"five deuces and nothing else: the first of them", "22222", {}, {}, {}, 0},
        {"a rank held five times and no meld yet: its first card", "44444", {}, {}, {}, 0},
        {"draw phase with the setting off: nothing", "KQ5", {}, {}, {11}, std::nullopt},
        {"meld button offered and nothing selected: nothing", "38", {}, {}, {8}, std::nullopt},
        {"already selected candidate: nothing", "38", {}, {0}, {}, std::nullopt},
        {"one other card selected: click it to put it back", "3KQJT9", {}, {2}, {}, 2},
        {"four others selected: the last of them, with Shift", "3KQJT9", {}, {1, 2, 3, 4}, {}, 4, true},
    };
    // For each case, selections are applied to a fresh hand and the listed slots are set on a
    // fresh status before Think runs.
    for (const auto& c : cases) {
        CardVector hand = MakeHand(c.hand);
        for (std::size_t i : c.selected) hand[i].selected = true;
        StatusLine status;
        for (std::size_t k : c.slots) status.Set(k);
        ThinkInputs in{hand, status, {}, c.meldRanks, false, false};
        const ThinkResult r = RunThink(in);
        // A nullopt expectation means no target at all.
        EXPECT_EQ(r.target, c.expected ? At(hand, *c.expected) : kNoPoint) << c.what;
        EXPECT_EQ(r.shiftClickPoint, c.shift ? r.target : kNoPoint) << c.what;
    }
}

TEST(Think, TopDiscardCardIsPassedOverInTheRankSearch) {
    // The Q is passed as the top discard card, so the rank search skips it and picks the K.
    CardVector hand = MakeHand("KQ");  // the Q is the top discard card the reader appended
    ThinkInputs in{hand, StatusLine{}, {hand[1]}, {}, false, false};
    EXPECT_EQ(RunThink(in).target, At(hand, 0));
}

TEST(Think, NaturalCanastaPlayTakesThePileToLayOffOntoAMeld) {
    CardVector hand = MakeHand("KQ");
    // Slot 11 is set, the Q on the pile matches meld rank 12 and the setting is on, so the target
    // is the Q. The two changes below each remove the target.
    ThinkInputs in{hand, MakeStatus({11}), {hand[1]}, {12}, false, true};
    EXPECT_EQ(RunThink(in).target, At(hand, 1));
    in.naturalCanastaSetting = false;
    EXPECT_EQ(RunThink(in).target, kNoPoint) << "without the setting the pile is never taken";
    in.naturalCanastaSetting = true;
    in.naturalCanastaSeen = true;
    EXPECT_EQ(RunThink(in).target, kNoPoint) << "once the marker is seen the stock is drawn";
}

TEST(Think, PilePickUpShortcutWithThreeOfTheTopRank) {
    CardVector hand = MakeHand("999K");
    // The top nine lies off-hand at (600, 200). With three nines held, the target is the pile
    // itself.
    const mainType top('9', 600, 200);
    ThinkInputs in{hand, MakeStatus({11}), {top}, {5}, false, true};
    EXPECT_EQ(RunThink(in).target, (Point{600, 200}));

    // Once those three nines are raised, the shortcut no longer applies.
    for (std::size_t i : {0, 1, 2}) in.workHand[i].selected = true;
    EXPECT_NE(RunThink(in).target, (Point{600, 200})) << "three cards already selected: no shortcut";
}

TEST(Think, DrawPhaseSelectsMeldCardsOnlyWhenThePileCanBeTaken) {
    // Setting on, side down, three queens plus the appended top queen: the
    // shortcut needs the first discard card; here it is a king, so the plan walk decides.
    CardVector hand = MakeHand("QQQQ");
    const mainType bottom('K', 700, 200);
    // The first discard card is a K, so the shortcut does not fire. The plan walk then raises the
    // appended Q at index 3 with Shift.
    ThinkInputs in{hand, MakeStatus({11}), {bottom, hand[3]}, {5}, false, true};
    const ThinkResult r = RunThink(in);
    EXPECT_EQ(r.target, At(hand, 3));
    EXPECT_EQ(r.shiftClickPoint, r.target);

    in.naturalCanastaSetting = false;
    EXPECT_EQ(RunThink(in).target, kNoPoint) << "setting off: no pick-up, so no meld card in the draw phase";
}

}  // namespace
}  // namespace tovel::engine
