#include "engine/click_target.h"

#include <algorithm>
#include <optional>

#include "engine/meld_planner.h"

namespace tovel::engine {
namespace {

constexpr std::int32_t kMinimumFirstMeldValue = 150;

Point PositionOf(const mainType& card) { return {card.x, card.y}; }

bool IsTopDiscard(const ThinkInputs& in, const mainType& card) {
    if (in.discardCards.empty()) return false;
    const mainType& top = in.discardCards.back();
    return card.rank == top.rank && card.x == top.x && card.y == top.y;
}

bool PilePickUpHolds(const ThinkInputs& in) {
    return in.naturalCanastaSetting && !in.discardCards.empty() &&
           CountRank(in.workHand, in.discardCards.back().rank) >= 3;
}

bool InAnyPlan(const MeldPlans& plans, std::int32_t index) {
    return std::any_of(plans.begin(), plans.end(), [index](const MeldPlan& plan) {
        return std::find(plan.begin(), plan.end(), index) != plan.end();
    });
}

// Taking the pile with three of its top rank in hand builds a natural meld at
// once, so it comes before anything else once the side is down.
std::optional<Point> PilePickUpShortcut(const ThinkInputs& in) {
    if (!in.naturalCanastaSetting || in.meldRanks.empty() || in.discardCards.empty()) return std::nullopt;
    const mainType& first = in.discardCards.front();
    if (CountRank(in.workHand, first.rank) >= 3 && CountSelected(in.workHand) < 3) return PositionOf(first);
    return std::nullopt;
}

// Rightmost unselected card, upper row preferred: the game stacks the upper
// row over the lower one, so its cards are the ones whose index is clickable.
bool PreferredOver(const mainType& card, Point best, bool bestIsUpper) {
    if (best == kNoPoint || card.x > best.x) return !(bestIsUpper && !card.upperRow);
    return card.upperRow && !bestIsUpper;
}

struct MeldChoice {
    Point best = kNoPoint;
    Point shift = kNoPoint;
    std::size_t plans = 0;
};

MeldChoice ChooseMeldCard(const ThinkInputs& in, const MeldPlans& plans) {
    MeldChoice choice;
    choice.plans = plans.size();
    if (plans.empty()) return choice;
    const bool drawPhase = in.workStatus.Has(slot::kStock);
    std::int32_t value = 0;
    bool bestIsUpper = false;
    for (const MeldPlan& plan : plans) {
        for (std::int32_t index : plan) {
            const mainType& card = in.workHand[static_cast<std::size_t>(index)];
            value += card.PointValue();
            if (card.selected) continue;
            if (!PreferredOver(card, choice.best, bestIsUpper)) continue;
            if (drawPhase && !PilePickUpHolds(in)) continue;
            choice.best = PositionOf(card);
            bestIsUpper = bestIsUpper || card.upperRow;
            choice.shift = choice.best;
        }
    }
    // A selected card that belongs to no plan would spoil the meld: put it back first.
    for (std::size_t i = 0; i < in.workHand.size(); ++i) {
        if (in.workHand[i].selected && !InAnyPlan(plans, static_cast<std::int32_t>(i))) {
            choice.best = PositionOf(in.workHand[i]);
        }
    }
    if (value < kMinimumFirstMeldValue && in.meldRanks.empty()) choice = MeldChoice{};
    return choice;
}

std::optional<std::size_t> FirstOfRank(const CardVector& hand, std::int32_t rankNumber) {
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (hand[i].RankNumber() == rankNumber) return i;
    }
    return std::nullopt;
}

std::int32_t CountRankNumber(const CardVector& hand, std::int32_t rankNumber) {
    return CountRank(hand, mainType::RankChar(rankNumber));
}

// One pass of the lay-off or discard search; `pass` is how many cards of a
// rank the hand must hold to be chosen in it.
std::optional<std::size_t> FindDiscardCandidate(const ThinkInputs& in, std::int32_t pass) {
    const CardVector& hand = in.workHand;
    for (std::int32_t rank : in.meldRanks) {
        if (auto index = FirstOfRank(hand, rank)) return index;
    }
    for (std::int32_t rank = 3; rank <= 14; ++rank) {
        const std::int32_t count = CountRankNumber(hand, rank);
        if (count != pass && !(rank == 3 && count > 0)) continue;
        for (std::size_t i = 0; i < hand.size(); ++i) {
            if (hand[i].RankNumber() == rank && !IsTopDiscard(in, hand[i])) return i;
        }
    }
    const bool allWild = std::all_of(hand.begin(), hand.end(), [](const mainType& c) { return c.IsWild(); });
    if (allWild) {
        for (std::int32_t rank : {1, 2}) {
            if (CountRankNumber(hand, rank) == pass) return FirstOfRank(hand, rank);
        }
    }
    return std::nullopt;
}

// Passes beyond the fourth are reached only by a hand whose every rank is
// held five times or more (five deuces and nothing else, say): with four
// passes it found no card and the player could never discard.
std::optional<std::size_t> FindDiscardCandidate(const ThinkInputs& in) {
    const auto passes = std::max<std::int32_t>(4, static_cast<std::int32_t>(in.workHand.size()));
    for (std::int32_t pass = 1; pass <= passes; ++pass) {
        if (auto index = FindDiscardCandidate(in, pass)) return index;
    }
    return std::nullopt;
}

ThinkResult SelectCandidate(const ThinkInputs& in, std::size_t idx, Point shift) {
    const CardVector& hand = in.workHand;
    ThinkResult result{kNoPoint, shift};
    std::int32_t othersSelected = 0;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (i != idx && hand[i].selected) {
            result.target = PositionOf(hand[i]);
            ++othersSelected;
        }
    }
    if (othersSelected >= 3) result.shiftClickPoint = result.target;
    if (othersSelected > 0) return result;

    const mainType& card = hand[idx];
    if (in.workStatus.Has(slot::kStock) &&
        !(in.naturalCanastaSetting && !in.naturalCanastaSeen && IsTopDiscard(in, card))) {
        return result;
    }
    if (in.workStatus.Has(slot::kMeld) || card.selected) return result;
    result.target = PositionOf(card);
    return result;
}

}  // namespace

ThinkResult Think(const ThinkInputs& in, SeededRandom& random) {
    if (auto pile = PilePickUpShortcut(in)) return {*pile, kNoPoint};

    const MeldPlans plans = PlanMelds({in.workHand, in.meldRanks, in.naturalCanastaSeen, in.naturalCanastaSetting}, random);
    const MeldChoice meld = ChooseMeldCard(in, plans);
    if (meld.best != kNoPoint || meld.plans != 0) return {meld.best, meld.shift};

    const auto idx = FindDiscardCandidate(in);
    if (!idx) return {kNoPoint, meld.shift};
    return SelectCandidate(in, *idx, meld.shift);
}

}  // namespace tovel::engine
