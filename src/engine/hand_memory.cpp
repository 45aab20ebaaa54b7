#include "engine/hand_memory.h"

#include <algorithm>

namespace tovel::engine {
namespace {

// Older discards say little about what the players hold now.
constexpr std::size_t kDiscardsRemembered = 12;

bool Shrank(const std::vector<std::int32_t>& before, const std::vector<std::int32_t>& now) {
    return std::any_of(before.begin(), before.end(),
                       [&now](std::int32_t rank) { return std::find(now.begin(), now.end(), rank) == now.end(); });
}

}  // namespace

std::string Request::Key() const {
    return std::to_string(static_cast<int>(kind)) + ":" + std::to_string(detail) + ":" + signature;
}

void HandMemory::StartHand() {
    discardsSeen_.clear();
    refused_.clear();
    failedPlans_.clear();
    last_ = Request{};
    pileFrozen_ = false;
    turnsSincePileTaken_ = 0;
}

void HandMemory::Observe(const TableView& table) {
    const std::vector<std::int32_t>& melds = table.in.meldRanks;
    // The side's melds only grow within a hand; fewer means a new deal.
    if (Shrank(lastMeldRanks_, melds) || table.extra.newHand) StartHand();

    const std::string signature = table.Signature();
    if (last_.kind != Request::Kind::None && signature == last_.signature && table.Raised().empty()) {
        refused_.insert(last_.Key());
        if (last_.kind == Request::Kind::TakePile) pileFrozen_ = true;
    }
    last_ = Request{};

    // Only what the players before us threw: our own discards say nothing
    // about what the others collect.
    const std::int32_t rank = table.extra.discardRank;
    if (table.drawPhase && rank != lastDiscardRank_ && rank >= 3 && rank <= 14) {
        discardsSeen_.push_back(rank);
        if (discardsSeen_.size() > kDiscardsRemembered) discardsSeen_.erase(discardsSeen_.begin());
    }
    if (table.drawPhase && !lastDrawPhase_) ++turnsSincePileTaken_;
    // A hand that grew by more than the one card a draw brings took the pile.
    if (!table.drawPhase && lastDrawPhase_ && table.hand.size() > lastHandSize_ + 1) {
        turnsSincePileTaken_ = 0;
        pileFrozen_ = false;
    }

    lastDiscardRank_ = rank;
    lastDrawPhase_ = table.drawPhase;
    lastHandSize_ = table.hand.size();
    lastMeldRanks_ = melds;
    thinksOnTable_ = signature == lastSignature_ ? thinksOnTable_ + 1 : 0;
    lastSignature_ = signature;
}

std::int32_t HandMemory::TimesSeen(std::int32_t rank) const {
    return static_cast<std::int32_t>(std::count(discardsSeen_.begin(), discardsSeen_.end(), rank));
}

}  // namespace tovel::engine
