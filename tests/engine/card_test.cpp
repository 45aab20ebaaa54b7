/*
 * Tests card basics and the helpers built on them. These cover the rank table (number, points,
 * wildness and the inverse RankChar), a default card, IsSameCard, the counters in card_counts,
 * CardsDiffer, StatusLine parsing and bounds, and IsValidPoint. Table-driven cases stream the
 * failing input into each expectation.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/card.h"
#include "geometry/geometry.h"
#include "engine/card_counts.h"
#include "engine/status_line.h"
#include "hand_builder.h"

namespace tovel::engine {
namespace {

using ::tovel::IsValidPoint;
using ::tovel::kNoPoint;
using testing::MakeHand;

// One row of expected rank behaviour; number 0 marks a character that is not a rank.
struct RankCase {
    char rank;
    std::int32_t number;
    std::int32_t points;
    bool wild;
};

TEST(Card, RankTableGivesNumberPointsAndWildness) {
    // Lowercase 't', the digit '1' and '.' count as unknown; only 'X' and '2' are wild.
    const RankCase cases[] = {
        {'X', 1, 50, true},  {'2', 2, 20, true},   {'3', 3, 5, false},   {'4', 4, 5, false},
        {'7', 7, 5, false},  {'8', 8, 10, false},  {'9', 9, 10, false},  {'T', 10, 10, false},
        {'J', 11, 10, false}, {'Q', 12, 10, false}, {'K', 13, 10, false}, {'A', 14, 20, false},
        {'.', 0, 0, false},  {'1', 0, 0, false},   {'t', 0, 0, false},   {'Z', 0, 0, false},
    };
    for (const auto& c : cases) {
        // The position is arbitrary; rank alone decides number, points and wildness.
        const mainType card(c.rank, 10, 10);
        EXPECT_EQ(card.RankNumber(), c.number) << c.rank;
        EXPECT_EQ(card.PointValue(), c.points) << c.rank;
        EXPECT_EQ(card.IsWild(), c.wild) << c.rank;
        // RankChar must invert RankNumber for every recognised rank listed.
        if (c.number > 0) {
            EXPECT_EQ(mainType::RankChar(c.number), c.rank);
        }
    }
}

TEST(Card, DefaultCardIsUnknownAndWorthNothing) {
    const mainType card;
    EXPECT_EQ(card.rank, '.');
    EXPECT_EQ(card.suit, '.');
    EXPECT_EQ(card.x, -1);
    EXPECT_EQ(card.y, -1);
    EXPECT_EQ(card.PointValue(), 0);
    EXPECT_EQ(card.RankNumber(), 0);
    EXPECT_FALSE(card.IsWild());
}

TEST(Card, RankCharOutsideOneToFourteenIsUnknown) {
    // Negative values and values above 14 both give '.'.
    for (std::int32_t n : {0, 15, -1, -14, 46}) EXPECT_EQ(mainType::RankChar(n), '.') << n;
}

TEST(Card, SameCardIgnoresSelectionRowAndPosition) {
    // b differs from a in position and in both flags, but has the same rank and the default suit.
    mainType a('K', 1, 2, false, false);
    mainType b('K', 300, 400, true, true);
    EXPECT_TRUE(a.IsSameCard(b));
    // Changing only the suit is enough to break sameness.
    b.suit = 'H';
    EXPECT_FALSE(a.IsSameCard(b));
    EXPECT_FALSE(a.IsSameCard(mainType('Q', 1, 2)));
}

TEST(CardCounts, CountsByRankSelectionAndWildness) {
    // Indices 1 (a K) and 2 (the '2') are selected. CountWild finds 2 (the '2' and the 'X'), and
    // only the '2' is both wild and selected.
    CardVector hand = MakeHand("KK2X..3");
    hand[1].selected = true;
    hand[2].selected = true;
    EXPECT_EQ(CountRank(hand, 'K'), 2);
    EXPECT_EQ(CountRank(hand, '.'), 0) << "unknown cards never form a group";
    EXPECT_EQ(CountRank(hand, 'A'), 0);
    EXPECT_EQ(CountSelected(hand), 2);
    EXPECT_EQ(CountWild(hand), 2);
    EXPECT_EQ(CountWildSelected(hand), 1);
}

TEST(CardCounts, ChangeDetection) {
    const CardVector base = MakeHand("KQ5");
    // The edits are captureless lambdas, so they convert to plain function pointers.
    struct Case {
        const char* what;
        void (*edit)(CardVector&);
        bool differs;
    };
    const Case cases[] = {
        {"identical", [](CardVector&) {}, false},
        {"moved and other row", [](CardVector& h) { h[0].x += 7; h[1].y = 3; h[2].upperRow = true; }, false},
        {"selection changed", [](CardVector& h) { h[1].selected = true; }, true},
        {"rank changed", [](CardVector& h) { h[2].rank = '6'; }, true},
        {"suit changed", [](CardVector& h) { h[2].suit = 'S'; }, true},
        {"card added", [](CardVector& h) { h.emplace_back('A', 1, 1); }, true},
        {"card removed", [](CardVector& h) { h.pop_back(); }, true},
    };
    for (const auto& c : cases) {
        CardVector edited = base;
        c.edit(edited);
        EXPECT_EQ(CardsDiffer(base, edited), c.differs) << c.what;
        // Both argument orders are checked, so a size change is caught whichever hand is longer.
        EXPECT_EQ(CardsDiffer(edited, base), c.differs) << c.what;
    }
}

TEST(StatusLineTest, OnlySeventeenCharacterTextsAreStatusLines) {
    EXPECT_FALSE(StatusLine::FromText("").has_value());
    // Lengths 16 and 18 are rejected, and only 17 parses.
    EXPECT_FALSE(StatusLine::FromText("................").has_value());
    EXPECT_FALSE(StatusLine::FromText("..................").has_value());
    // Has counts from 0, so the X characters sit at slots 7 and 11.
    const auto line = StatusLine::FromText(".......X...X.....");
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->Has(7));
    EXPECT_TRUE(line->Has(11));
    EXPECT_FALSE(line->Has(8));
    EXPECT_EQ(StatusLine().Text(), ".................");
}

TEST(StatusLineTest, SlotPastTheEndIsAnInvalidArgument) {
    StatusLine line;
    // Slots 0 to 16 are valid; both Slot and Set throw past the end.
    EXPECT_NO_THROW(line.Slot(16));
    EXPECT_THROW(line.Slot(17), std::invalid_argument);
    EXPECT_THROW(line.Set(40), std::invalid_argument);
}

TEST(PointTest, ValidOnlyWhenBothCoordinatesAboveMinusOne) {
    EXPECT_TRUE(IsValidPoint({0, 0}));
    EXPECT_FALSE(IsValidPoint({5, -1}));
    EXPECT_FALSE(IsValidPoint({-1, 5}));
    // kNoPoint must fail the test that every shown card point passes.
    EXPECT_FALSE(IsValidPoint(kNoPoint));
}

}  // namespace
}  // namespace tovel::engine
