#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/to_win_table.h"

namespace tovel::engine {

// A request the stronger play made to the game: what it was and the table
// it was made on. Cards raised before a request are lowered when the game
// refuses it, so a refusal always shows on the next reading.
struct Request {
    enum class Kind { None, TakePile, Button, MeldRow };
    Kind kind = Kind::None;
    std::int32_t detail = 0;  // the button's slot, or the meld's rank
    std::string signature;    // TableView::Signature() when it was made

    std::string Key() const;
};

// What the stronger play remembers from one reading to the next within a
// hand: the discards it saw on top of the pile, its own requests and which
// of them the game refused, the plans the game would not take, and whether
// a refused take showed the pile frozen. Forgotten at each new hand.
class HandMemory {
public:
    // Called once per think, before deciding: notices a new hand, a new top
    // discard, and whether the last request was refused.
    void Observe(const TableView& table);

    // A request about to be made; a refused one is never made again on the
    // same table.
    void Made(const Request& request) { last_ = request; }
    bool Refused(const Request& request) const { return refused_.count(request.Key()) > 0; }

    // A plan of raised cards whose button the game did not offer.
    void PlanFailed(const std::string& key) { failedPlans_.insert(key); }
    bool PlanHasFailed(const std::string& key) const { return failedPlans_.count(key) > 0; }

    bool PileFrozen() const { return pileFrozen_; }
    // Many thinks on one table without the game moving on: whatever is being
    // tried is not working, and the turn should be brought to its end.
    bool LongOnThisTable() const { return thinksOnTable_ > kThinksBeforeRescue; }
    std::int32_t TimesSeen(std::int32_t rank) const;
    // Our turns since the pile was last taken by us (or the hand began): the
    // pile grows by about one card a player each round.
    std::int32_t TurnsSincePileTaken() const { return turnsSincePileTaken_; }

private:
    static constexpr std::int32_t kThinksBeforeRescue = 40;

    void StartHand();

    std::vector<std::int32_t> discardsSeen_;
    std::set<std::string> refused_;
    std::set<std::string> failedPlans_;
    Request last_;
    std::string lastSignature_;
    std::int32_t thinksOnTable_ = 0;
    std::vector<std::int32_t> lastMeldRanks_;
    std::size_t lastHandSize_ = 0;
    std::int32_t lastDiscardRank_ = -1;
    bool lastDrawPhase_ = false;
    bool pileFrozen_ = false;
    std::int32_t turnsSincePileTaken_ = 0;
};

}  // namespace tovel::engine
