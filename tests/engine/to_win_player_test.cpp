#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/playstyle.h"
#include "engine/to_win_player.h"
#include "hand_builder.h"

namespace tovel::engine {
namespace {

using testing::MakeHand;
using testing::MakeStatus;

const mainType kTopNine('9', 356, 230);
const StatusLine kDrawPhase = MakeStatus({slot::kStock});

// A reading for the stronger play: `ranks` as MakeHand lays them out, the
// cards at `raised` (indices) selected; in the draw phase the offered top
// discard is appended as the reader appends it.
struct Reading {
    ThinkInputs in;
    TableExtras extras;

    Reading(std::string_view ranks, StatusLine status, std::vector<std::int32_t> meldRanks = {},
            std::vector<std::size_t> raised = {}) {
        in.workHand = MakeHand(ranks);
        for (std::size_t i : raised) in.workHand[i].selected = true;
        in.workStatus = status;
        in.meldRanks = std::move(meldRanks);
    }
    Reading& OfferTop(const mainType& top) {
        in.discardCards = {top};
        in.workHand.push_back(top);
        extras.discardRank = top.RankNumber();
        return *this;
    }
    Point At(std::size_t i) const { return {in.workHand[i].x, in.workHand[i].y}; }
};

struct Expect {
    Point target = kNoPoint;
    bool shift = false;
    std::int32_t button = -1;
};

std::string Text(Point p) {
    std::string text = "(";
    text += std::to_string(p.x);
    text += ", ";
    text += std::to_string(p.y);
    text += ")";
    return text;
}

void ExpectAnswer(const ToWinResult& got, const Expect& want, const std::string& what) {
    EXPECT_EQ(Text(got.click.target), Text(want.target)) << what;
    EXPECT_EQ(Text(got.click.shiftClickPoint), Text(want.shift ? want.target : kNoPoint)) << what;
    EXPECT_EQ(got.button, want.button) << what;
}

// Taking the pile: with a natural pair, onto the side's meld of its rank,
// with a natural and a wild card once a pile has had time to grow; the cards
// that go with it are raised first, so that a refusal shows.
TEST(ToWinPlayer, TakesThePileWithWhatTheRulesAskFor) {
    struct Case {
        const char* what;
        const char* hand;
        std::vector<std::int32_t> melds;
        std::vector<std::size_t> raised;
        Expect expect;            // in hand indices: -1 means the top discard
        std::int32_t clickIndex;
    };
    const Case cases[] = {
        // A lone card is raised with a plain click, which lowers any other.
        {"a natural pair: the first of it raised", "599K", {}, {}, {{}, true, -1}, 1},
        {"the pair up: the pile is clicked", "599K", {}, {1, 2}, {{}, false, -1}, -1},
        {"one natural onto the side's meld", "59K", {9}, {}, {{}, false, -1}, 1},
        {"no natural, the side's meld: another card is raised", "5K", {9}, {}, {{}, false, -1}, 0},
        {"a natural and a wild card once the side is down", "592K", {13}, {}, {{}, true, -1}, 1},
        {"a natural and a wild card before the side is down: the stock", "592K", {}, {}, {{}, false, 11}, -2},
        {"nothing to take it with: the stock", "58K", {13}, {}, {{}, false, 11}, -2},
    };
    for (const Case& c : cases) {
        ToWinPlayer player;
        Reading reading(c.hand, kDrawPhase, c.melds, c.raised);
        reading.OfferTop(kTopNine);
        Expect want = c.expect;
        if (c.clickIndex == -2) want.target = kNoPoint;
        else if (c.clickIndex == -1) want.target = {kTopNine.x, kTopNine.y};
        else if (c.clickIndex >= 0) want.target = reading.At(static_cast<std::size_t>(c.clickIndex));
        ExpectAnswer(player.Think(reading.in, reading.extras), want, c.what);
    }
}

TEST(ToWinPlayer, WithoutTheIdeaThePileIsLeft) {
    ToWinPlayer player;
    Reading reading("599K", kDrawPhase);
    reading.OfferTop(kTopNine);
    ExpectAnswer(player.Think(reading.in, reading.extras, idea::kAll & ~idea::kTakePile), {kNoPoint, false, 11},
                 "the stock");
}

// The game lowered the raised pair and left the table as it was: the take
// was refused. It is not asked for again on that table, and the pile is
// known frozen, so no take onto a meld without a pair is tried either.
TEST(ToWinPlayer, NeverRepeatsARefusedTake) {
    ToWinPlayer player;
    Reading asked("599K", kDrawPhase, {5}, {1, 2});
    asked.OfferTop(kTopNine);
    ExpectAnswer(player.Think(asked.in, asked.extras), {{kTopNine.x, kTopNine.y}, false, -1}, "the take");

    Reading refused("599K", kDrawPhase, {5});
    refused.OfferTop(kTopNine);
    ExpectAnswer(player.Think(refused.in, refused.extras), {kNoPoint, false, 11}, "the stock, not the pair again");
}

// Discards: a black three blocks the pile; a rank the player before just
// threw is one the next player is unlikely to take onto a meld; pairs stay.
TEST(ToWinPlayer, DiscardsWhatTheNextPlayerIsLeastLikelyToTake) {
    struct Case {
        const char* what;
        const char* hand;
        std::int32_t topRank;
        std::uint32_t ideas;
        std::size_t chosen;
    };
    const Case cases[] = {
        {"the cheapest single", "9K5", 0, idea::kAll, 2},
        {"a black three first", "9K53", 0, idea::kAll, 3},
        {"the rank just thrown", "5K9", 9, idea::kAll, 2},
        {"without the idea: the cheapest single again", "5K9", 9, idea::kAll & ~idea::kSafeDiscards, 0},
        {"a pair is kept", "55K", 0, idea::kAll, 2},
    };
    for (const Case& c : cases) {
        ToWinPlayer player;
        Reading reading(c.hand, StatusLine{}, {4});
        reading.extras.discardRank = c.topRank;
        ExpectAnswer(player.Think(reading.in, reading.extras, c.ideas), {reading.At(c.chosen), false, -1}, c.what);
    }
}

// The side's king meld shows five cards in its row and the game's marker
// beside it: two wild cards make it a canasta and go onto it; three would be
// needed for a meld of four, and then the wild cards stay in hand.
TEST(ToWinPlayer, KeepsWildCardsUntilTheyMakeACanasta) {
    const Point marker{620, 160};
    for (const std::int32_t shown : {5, 4}) {
        ToWinPlayer player;
        Reading reading("22Q", StatusLine{}, {13}, {0, 1});
        for (std::int32_t k = 0; k < shown; ++k) reading.extras.meldCardPoints.push_back({500 + 11 * k, 158});
        reading.extras.meldDropPoints = {marker};
        const ToWinResult got = player.Think(reading.in, reading.extras);
        if (shown == 5) {
            ExpectAnswer(got, {marker, false, -1}, "both wilds up: the marker is clicked");
        } else {
            ExpectAnswer(got, {reading.At(2), false, -1}, "the queen is discarded, the wilds kept");
        }
    }
}

// With a canasta on the side, a hand that goes down but for one card goes
// out; without one, the last cards stay in hand to discard from.
TEST(ToWinPlayer, GoesOutWhenTheSideHasACanasta) {
    for (const bool canasta : {true, false}) {
        ToWinPlayer player;
        Reading reading("KK5", StatusLine{}, {13});
        reading.in.naturalCanastaSeen = canasta;
        const ToWinResult got = player.Think(reading.in, reading.extras);
        if (canasta) {
            ExpectAnswer(got, {reading.At(0), true, -1}, "the kings raised to go down");
        } else {
            ExpectAnswer(got, {reading.At(2), false, -1}, "the five discarded, the kings kept");
        }
    }
}

// All the cards of a plan are up but the game offers no button for them:
// the plan is dropped for the next one instead of waiting for the button.
TEST(ToWinPlayer, APlanTheGameDoesNotOfferGivesWayToTheNext) {
    ToWinPlayer player;
    Reading reading("AAAK", StatusLine{}, {}, {0, 1, 2});
    ExpectAnswer(player.Think(reading.in, reading.extras), {reading.At(3), false, -1},
                 "the aces fall short of the first meld: the king is discarded");
    reading.in.workStatus = MakeStatus({slot::kMeld});
    ToWinPlayer offered;
    ExpectAnswer(offered.Think(reading.in, reading.extras), {kNoPoint, false, static_cast<std::int32_t>(slot::kMeld)},
                 "the game offers the meld: it is pressed");
}

}  // namespace
}  // namespace tovel::engine
