/*
 * Turns a hand into meld plans of hand indices. GroupByRank sorts the hand once into natural
 * groups, threes and wilds. PlanMelds then completes pairs, tops long melds up to canastas and
 * scatters leftover wilds, all drawing from the back of one wilds list. After that,
 * RestrainFirstMeld may empty the plans.
 */
#include "engine/meld_planner.h"

namespace tovel::engine {
namespace {

struct Groups {
    MeldPlans plans;
    MeldPlans pairs;
    MeldPlans singles;
    MeldPlan threes;
    MeldPlan wilds;  // deuces in hand order, then jokers in hand order
    std::int32_t canastas = 0;
};

MeldPlan IndicesOfRank(const CardVector& hand, std::int32_t rankNumber) {
    MeldPlan indices;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (hand[i].RankNumber() == rankNumber) indices.push_back(static_cast<std::int32_t>(i));
    }
    return indices;
}

Groups GroupByRank(const CardVector& hand) {
    Groups g;
    // Walking ranks from 14 down leaves plans and pairs highest rank first; rank 1 comes last, so
    // jokers follow the deuces in wilds.
    for (std::int32_t n = 14; n >= 1; --n) {
        MeldPlan group = IndicesOfRank(hand, n);
        if (n >= 4) {
            if (group.size() >= 7) ++g.canastas;
            if (group.size() >= 3) g.plans.push_back(std::move(group));
            else if (group.size() == 2) g.pairs.push_back(std::move(group));
            else if (group.size() == 1) g.singles.push_back(std::move(group));
        } else if (n == 3) {
            g.threes = std::move(group);
        } else if (n == 2) {
            g.wilds = std::move(group);
        } else {
            g.wilds.insert(g.wilds.end(), group.begin(), group.end());
        }
    }
    return g;
}

std::int32_t TakeLastWild(MeldPlan& wilds) {
    const std::int32_t wild = wilds.back();
    wilds.pop_back();
    return wild;
}

// Lowest pairs first, one wild each, jokers before deuces (they sit last).
void CompletePairs(Groups& g) {
    // Walks pairs from the back, lowest rank first, and stops once wilds run out, leaving the
    // higher pairs uncompleted.
    for (std::size_t i = g.pairs.size(); i-- > 0 && !g.wilds.empty();) {
        MeldPlan pair = std::move(g.pairs[i]);
        g.pairs.erase(g.pairs.begin() + static_cast<std::ptrdiff_t>(i));
        pair.push_back(TakeLastWild(g.wilds));
        g.plans.push_back(std::move(pair));
    }
}

void TopUpToCanastas(Groups& g) {
    for (MeldPlan& plan : g.plans) {
        if (g.wilds.empty()) return;
        // Example: a plan of 5 naturals with 3 wilds takes one, then one more to reach 7, leaving
        // 1 wild; a 3-card completed pair is skipped.
        if (plan.size() < 4 || plan.size() + g.wilds.size() < 7) continue;
        plan.push_back(TakeLastWild(g.wilds));
        while (plan.size() < 7 && !g.wilds.empty()) plan.push_back(TakeLastWild(g.wilds));
        ++g.canastas;
    }
}

void SpreadRemainingWilds(Groups& g, SeededRandom& random) {
    const auto count = static_cast<std::int32_t>(g.plans.size());
    // PlanMelds calls this only with plans present, so count is at least one.
    for (std::int32_t wild : g.wilds) g.plans[static_cast<std::size_t>(random.Next() % count)].push_back(wild);
    g.wilds.clear();
}

// Going down before the side has melded gives the opponents a look at the
// hand for little gain, so only an almost complete lay-down is kept.
void RestrainFirstMeld(Groups& g, const MeldPlanInputs& in) {
    // A leftover pair, more than one single or more than one three drops every plan.
    if (!g.pairs.empty() || g.singles.size() > 1 || g.threes.size() > 1) {
        g.plans.clear();
        return;
    }
    if (g.canastas == 0 && (in.hand.size() >= 15 || !in.naturalCanastaSeen)) g.plans.clear();
}

}  // namespace

MeldPlans PlanMelds(const MeldPlanInputs& in, SeededRandom& random) {
    Groups g = GroupByRank(in.hand);
    // Wilds are allowed unless the natural-canasta setting is on and no natural canasta has been
    // seen.
    const bool wildsAllowed = !in.naturalCanastaSetting || in.naturalCanastaSeen;
    if (wildsAllowed) {
        if (!g.pairs.empty()) CompletePairs(g);
        if (!g.wilds.empty()) TopUpToCanastas(g);
        if (!g.wilds.empty() && !g.plans.empty()) SpreadRemainingWilds(g, random);
    }
    if (!in.naturalCanastaSetting && in.meldRanks.empty()) RestrainFirstMeld(g, in);
    return std::move(g.plans);
}

}  // namespace tovel::engine
