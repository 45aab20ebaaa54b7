/*
 * Tests PlanMelds, which turns a hand, the side's meld ranks and the two natural-canasta flags
 * into MeldPlans. MeldPlans is a list of plans, each a list of hand indices in the order the
 * planner adds them. Plan builds each input from a PlanCase with a fixed seed.
 * LeftoverWildsGoWhereTheDrawsSay replays that seed to predict where spare wild cards land, and
 * the last test pins SeededRandom's sequence.
 */
#include "engine/meld_planner.h"

#include <gtest/gtest.h>

#include "hand_builder.h"

namespace tovel::engine {
namespace {

using testing::MakeHand;

struct PlanCase {
    const char* what;
    const char* hand;
    bool melded;           // the side already has a meld on the table
    bool setting;          // natural-canasta setting
    bool naturalSeen;      // natural-canasta marker seen
    MeldPlans expected;
};

// The single meld rank {4} marks the side as already down. Seed 7 makes any random placement
// repeatable.
MeldPlans Plan(const PlanCase& c) {
    const CardVector hand = MakeHand(c.hand);
    const std::vector<std::int32_t> melded = c.melded ? std::vector<std::int32_t>{4} : std::vector<std::int32_t>{};
    SeededRandom random(7);
    // The fields go in the order hand, meld ranks, marker seen, setting; note that PlanCase stores
    // the last two the other way round.
    return PlanMelds({hand, melded, c.naturalSeen, c.setting}, random);
}

TEST(PlanMelds, Cases) {
    // Expected plans list indices in placement order. For example, in "5599X" the X at index 4
    // completes the pair of fives, so the plan is {0, 1, 4} and the nines are left out.
    const PlanCase cases[] = {
        {"joker spread onto the only natural group", "KKKX", true, false, false, {{0, 1, 2, 3}}},
        {"natural-canasta setting keeps the joker back", "KKKX", true, true, false, {{0, 1, 2}}},
        {"marker seen: wilds are used again", "KKKX", true, true, true, {{0, 1, 2, 3}}},
        {"lowest pair completed first", "5599X", true, false, false, {{0, 1, 4}}},
        {"jokers before deuces, lowest pair first", "66772X", true, false, false, {{0, 1, 5}, {2, 3, 4}}},
        {"groups in falling rank order", "444KKKAAA", true, false, false, {{6, 7, 8}, {3, 4, 5}, {0, 1, 2}}},
        {"a canasta takes exactly one wild, the other is spread", "QQQQQQQQXX", true, false, false,
         {{0, 1, 2, 3, 4, 5, 6, 7, 9, 8}}},
        {"two singles withdraw everything before the first meld", "7777777J4", false, false, false, {}},
        {"canasta with one single survives before the first meld", "TTTTTXXK", false, false, false,
         {{0, 1, 2, 3, 4, 6, 5}}},
        {"a remaining pair withdraws everything before the first meld", "KKKQQ", false, false, false, {}},
        {"no canasta and no marker: nothing before the first meld", "KKK", false, false, false, {}},
        {"no canasta but marker seen and a short hand: kept", "KKK", false, false, true, {{0, 1, 2}}},
        {"no canasta, marker seen, fifteen cards: withdrawn", "KKKKKK444555888", false, false, true, {}},
        {"setting on never restrains the first meld", "KKK", false, true, false, {{0, 1, 2}}},
        {"threes never form a plan", "3333333", true, false, false, {}},
        {"unknown cards join nothing", "...K.KK", true, false, false, {{3, 5, 6}}},
        {"wilds alone make no plan", "XX22", true, false, false, {}},
    };
    // Each case is planned from scratch with the same seed.
    for (const auto& c : cases) EXPECT_EQ(Plan(c), c.expected) << c.what;
}

TEST(PlanMelds, LeftoverWildsGoWhereTheDrawsSay) {
    // Two natural groups and three jokers: no pair to complete, no group long
    // enough to top up, so every joker is placed by one draw each, in order.
    const CardVector hand = MakeHand("KKKQQQXXX");
    const std::vector<std::int32_t> melded{4};
    // Two generators with the same seed: one drives the planner, and the other replays its draws.
    SeededRandom random(12345);
    SeededRandom replay(12345);
    const MeldPlans plans = PlanMelds({hand, melded, false, false}, random);
    MeldPlans expected{{0, 1, 2}, {3, 4, 5}};
    // Each joker, in hand order, is appended to plan 0 or plan 1 according to one draw modulo 2.
    for (std::int32_t joker : {6, 7, 8}) expected[static_cast<std::size_t>(replay.Next() % 2)].push_back(joker);
    EXPECT_EQ(plans, expected);
}

TEST(SeededRandomTest, DrawsTheClassicFifteenBitSequence) {
    SeededRandom random(1);
    // The sequence seed 1 must produce; every value is below 32768.
    const std::int32_t expected[] = {41, 18467, 6334, 26500, 19169};
    for (std::int32_t value : expected) EXPECT_EQ(random.Next(), value);
    // Seed restarts the sequence from its first value.
    random.Seed(1);
    EXPECT_EQ(random.Next(), 41) << "re-seeding restarts the sequence";
}

}  // namespace
}  // namespace tovel::engine
