#pragma once

#include <cstdint>
#include <vector>

#include "engine/card_counts.h"
#include "engine/seeded_random.h"

namespace tovel::engine {

// A meld plan is a list of indices into the hand; the order of plans matters
// to the click target choice (it walks them in order).
using MeldPlan = std::vector<std::int32_t>;
using MeldPlans = std::vector<MeldPlan>;

struct MeldPlanInputs {
    const CardVector& hand;
    const std::vector<std::int32_t>& meldRanks;
    bool naturalCanastaSeen = false;
    bool naturalCanastaSetting = false;
};

// Which cards of the hand should go down now: natural groups of three or
// more, pairs completed with wild cards, long melds topped up to canastas,
// leftover wilds spread at random. Before the side's first meld it withdraws
// everything unless the hand goes down almost whole with a canasta.
MeldPlans PlanMelds(const MeldPlanInputs& inputs, SeededRandom& random);

}  // namespace tovel::engine
