#include "engine/to_win_plans.h"

#include <algorithm>

#include "engine/playstyle.h"

namespace tovel::engine {
namespace {

using Indices = std::vector<std::size_t>;

constexpr std::int32_t kCanastaSize = 7;
constexpr std::int32_t kMaxWildsInMeld = 3;
// The least a side's first meld needs at any score a game mostly sees.
constexpr std::int32_t kLeastOpening = 50;
// Cards kept in hand when not going out: enough to answer the next discard.
constexpr std::size_t kFlexibleHand = 3;
// Our turns without a take after which the pile is worth freezing.
constexpr std::int32_t kFatPileTurns = 4;
// Discard scores: what holding one more card of a rank is worth, and what a
// rank the others threw or cannot hold a pair of takes off the risk.
constexpr std::int32_t kKeepPerCopy = 25;
constexpr std::int32_t kThrownBefore = 40;
constexpr std::int32_t kDeadRank = 60;
// Two decks hold eight of each natural rank.
constexpr std::int32_t kCopiesPerRank = 8;

void Append(Indices& to, const Indices& more) { to.insert(to.end(), more.begin(), more.end()); }

bool Has(std::uint32_t ideas, std::uint32_t one) { return (ideas & one) != 0; }

std::int32_t Value(const TableView& table, const Indices& cards) {
    std::int32_t value = 0;
    for (std::size_t i : cards) value += table.Card(i).PointValue();
    return value;
}

// Naturals that join the side's melds, one group per rank.
std::vector<Indices> LayOffs(const TableView& table) {
    std::vector<Indices> units;
    for (std::int32_t rank = 4; rank <= 14; ++rank) {
        if (table.Melded(rank) && table.count[static_cast<std::size_t>(rank)] > 0) units.push_back(table.OfRank(rank));
    }
    return units;
}

// Three or more naturals of a rank the side has not melded.
std::vector<Indices> NewGroups(const TableView& table) {
    std::vector<Indices> units;
    for (std::int32_t rank = 4; rank <= 14; ++rank) {
        if (!table.Melded(rank) && table.count[static_cast<std::size_t>(rank)] >= 3) units.push_back(table.OfRank(rank));
    }
    return units;
}

// Pairs of unmelded ranks, the most valuable first.
std::vector<Indices> Pairs(const TableView& table) {
    std::vector<Indices> pairs;
    for (std::int32_t rank = 14; rank >= 4; --rank) {
        if (!table.Melded(rank) && table.count[static_cast<std::size_t>(rank)] == 2) pairs.push_back(table.OfRank(rank));
    }
    return pairs;
}

Indices Flatten(const std::vector<Indices>& units) {
    Indices all;
    for (const Indices& unit : units) Append(all, unit);
    return all;
}

// Each pair made a meld with one wild card, as long as wild cards last.
Indices PairsWithWilds(const TableView& table, Indices& wilds) {
    Indices cards;
    for (const Indices& pair : Pairs(table)) {
        if (wilds.empty()) break;
        Append(cards, pair);
        cards.push_back(wilds.front());
        wilds.erase(wilds.begin());
    }
    return cards;
}

// Holding back the cheapest units keeps cards in hand to take the next pile
// with and to discard from, instead of running down to a card or two.
void KeepHandFlexible(const TableView& table, std::vector<Indices>& units) {
    std::sort(units.begin(), units.end(),
              [&table](const Indices& a, const Indices& b) { return Value(table, a) > Value(table, b); });
    while (!units.empty() && table.hand.size() - Flatten(units).size() < kFlexibleHand) units.pop_back();
}

// A card of another rank raised before a take: the game tries the raised
// cards first and then what its rules ask for, and a refusal lowers it, so
// the refusal shows on the next reading.
std::optional<std::size_t> MarkerCard(const TableView& table, std::int32_t rank) {
    for (std::size_t i : table.hand) {
        const mainType& card = table.Card(i);
        if (!card.IsWild() && card.RankNumber() != rank) return i;
    }
    return std::nullopt;
}

void AddTakePlans(const TableView& table, const HandMemory& memory, std::vector<Plan>& plans) {
    const std::int32_t rank = table.Card(*table.top).RankNumber();
    if (rank < 4) return;
    const Indices naturals = table.OfRank(rank);
    const Indices wilds = table.WildCards();
    const auto take = [&plans](const char* name, Indices raise) {
        plans.push_back({name, std::move(raise), Request::Kind::TakePile, 0});
    };
    if (naturals.size() >= 2) {
        // Cards already up that hold the pair took the pile into view: keep them.
        const Indices raised = table.Raised();
        const auto pairUp = std::count_if(raised.begin(), raised.end(),
                                          [&table, rank](std::size_t i) { return table.Card(i).RankNumber() == rank; });
        if (pairUp >= 2) take("take-as-raised", raised);
        if (!table.sideMelded) {
            // The melds going down beside the pile count towards the first meld.
            Indices withGroups{naturals[0], naturals[1]};
            Append(withGroups, Flatten(NewGroups(table)));
            take("take-pair-groups", withGroups);
        }
        take("take-pair", {naturals[0], naturals[1]});
        return;
    }
    if (table.Melded(rank) && naturals.size() == 1) return take("take-onto-meld", {naturals[0]});
    if (table.Melded(rank) && !memory.PileFrozen()) {
        if (auto marker = MarkerCard(table, rank)) take("take-onto-meld", {*marker});
        return;
    }
    if (naturals.size() == 1 && table.sideMelded && !memory.PileFrozen() && !wilds.empty()) {
        take("take-with-wild", {naturals[0], wilds.front()});
    }
}

// Before the side's first meld the pile is frozen for it and shown only when
// a take would be allowed: raising the pair with the melds that go down
// beside it may make the opening.
void AddOpeningTake(const TableView& table, std::vector<Plan>& plans) {
    const std::int32_t rank = table.extra.discardRank;
    if (table.sideMelded || rank < 4 || rank > 14 || table.count[static_cast<std::size_t>(rank)] < 2) return;
    const Indices naturals = table.OfRank(rank);
    Indices raise{naturals[0], naturals[1]};
    Append(raise, Flatten(NewGroups(table)));
    plans.push_back({"pile-open", raise, Request::Kind::TakePile, 0});
}

void AddOpeningPlans(const TableView& table, std::vector<Plan>& plans) {
    const Indices naturals = Flatten(NewGroups(table));
    Indices wilds = table.WildCards();
    Indices withWilds = naturals;
    Append(withWilds, PairsWithWilds(table, wilds));
    if (!naturals.empty() && Value(table, naturals) >= kLeastOpening) {
        plans.push_back({"open", naturals, Request::Kind::Button, static_cast<std::int32_t>(slot::kMeld)});
    }
    if (withWilds.size() > naturals.size() && Value(table, withWilds) >= kLeastOpening) {
        plans.push_back({"open-wilds", withWilds, Request::Kind::Button, static_cast<std::int32_t>(slot::kMeld)});
    }
    // A higher minimum may need every wild card: the game spreads them.
    if (!wilds.empty() && withWilds.size() > 0) {
        Append(withWilds, wilds);
        plans.push_back({"open-all-wilds", withWilds, Request::Kind::Button, static_cast<std::int32_t>(slot::kMeld)});
    }
}

// With a canasta on the side, a hand that goes down but for one card goes
// out: the hand's end stops the opponents' melds from growing.
void AddGoOut(const TableView& table, std::vector<Plan>& plans) {
    if (!table.sideHasCanasta) return;
    Indices raise = Flatten(LayOffs(table));
    Append(raise, Flatten(NewGroups(table)));
    std::size_t naturalsLeft = 0;
    for (std::size_t i : table.hand) {
        if (!table.Card(i).IsWild() && std::find(raise.begin(), raise.end(), i) == raise.end()) ++naturalsLeft;
    }
    if (naturalsLeft > 1) return;
    Append(raise, table.WildCards());
    if (!raise.empty()) plans.push_back({"go-out", raise, Request::Kind::Button, static_cast<std::int32_t>(slot::kMeld)});
}

void AddGoDown(const TableView& table, std::uint32_t ideas, std::vector<Plan>& plans) {
    std::vector<Indices> units = LayOffs(table);
    for (Indices& group : NewGroups(table)) units.push_back(std::move(group));
    if (!Has(ideas, idea::kKeepWilds)) {
        Indices wilds = table.WildCards();
        units.push_back(PairsWithWilds(table, wilds));
        if (!wilds.empty() && !units.empty()) units.push_back(wilds);
    }
    if (Has(ideas, idea::kFlexibleMelds)) KeepHandFlexible(table, units);
    Indices raise = Flatten(units);
    if (!raise.empty()) plans.push_back({"go-down", raise, Request::Kind::Button, static_cast<std::int32_t>(slot::kMeld)});
}

// Wild cards wait in hand until they turn a meld into a canasta; then they
// go onto that meld with a click on the marker the game shows beside a meld
// that takes a wild card.
void AddWildsToCanasta(const TableView& table, std::vector<Plan>& plans) {
    const Indices wilds = table.WildCards();
    std::int32_t bestRank = 0;
    std::int32_t bestNeed = kMaxWildsInMeld + 1;
    for (std::int32_t rank : table.in.meldRanks) {
        if (rank < 4 || rank > 14) continue;
        const auto r = static_cast<std::size_t>(rank);
        const std::int32_t size = table.meldSize[r];
        if (size < 3 || size >= kCanastaSize || table.wildDrop[r] == kNoPoint) continue;
        const std::int32_t need = kCanastaSize - size;
        if (need <= static_cast<std::int32_t>(wilds.size()) && need < bestNeed) {
            bestNeed = need;
            bestRank = rank;
        }
    }
    if (bestRank == 0) return;
    const Indices raise(wilds.begin(), wilds.begin() + bestNeed);
    plans.push_back({"wilds-to-canasta", raise, Request::Kind::MeldRow, bestRank});
}

void AddFreeze(const TableView& table, const HandMemory& memory, std::vector<Plan>& plans) {
    const Indices wilds = table.WildCards();
    if (!table.sideMelded || wilds.size() < 2 || memory.PileFrozen() ||
        memory.TurnsSincePileTaken() < kFatPileTurns) {
        return;
    }
    plans.push_back({"freeze", {wilds.front()}, Request::Kind::Button, static_cast<std::int32_t>(slot::kDiscard)});
}

std::int32_t DiscardScore(const TableView& table, const HandMemory& memory, std::uint32_t ideas, const mainType& card) {
    const std::int32_t rank = card.RankNumber();
    if (card.IsWild()) return 1000 + card.PointValue();
    const bool safe = Has(ideas, idea::kSafeDiscards);
    // A black three blocks the pile for the next player.
    if (rank == 3 && safe) return -100;
    std::int32_t score = card.PointValue() + kKeepPerCopy * (table.count[static_cast<std::size_t>(rank)] - 1);
    if (safe) {
        // The players before us lay off what their side has melded rather
        // than throw it: a rank they threw is one the next player is unlikely
        // to take onto a meld.
        const std::int32_t seen = memory.TimesSeen(rank);
        if (seen > 0) score -= kThrownBefore;
        if (rank == table.extra.discardRank) score -= kThrownBefore;
        // With fewer than two copies left unseen nobody holds a pair of it.
        const std::int32_t inMeld = table.meldSize[static_cast<std::size_t>(rank)] == 1 ? kCanastaSize
                                                                                    : table.meldSize[static_cast<std::size_t>(rank)];
        const std::int32_t unseen = kCopiesPerRank - table.count[static_cast<std::size_t>(rank)] - inMeld - seen;
        if (unseen < 2) score -= kDeadRank;
    }
    return score;
}

}  // namespace

std::vector<std::size_t> DiscardOrder(const TableView& table, const HandMemory& memory, std::uint32_t ideas) {
    std::vector<std::pair<std::int32_t, std::size_t>> scored;
    for (std::size_t i : table.hand) scored.emplace_back(DiscardScore(table, memory, ideas, table.Card(i)), i);
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> order;
    for (const auto& entry : scored) order.push_back(entry.second);
    return order;
}

std::vector<Plan> DrawPhasePlans(const TableView& table, const HandMemory& memory, std::uint32_t ideas) {
    std::vector<Plan> plans;
    if (Has(ideas, idea::kTakePile)) {
        if (table.top) AddTakePlans(table, memory, plans);
        else AddOpeningTake(table, plans);
    }
    plans.push_back({"draw", {}, Request::Kind::Button, static_cast<std::int32_t>(slot::kStock)});
    return plans;
}

std::vector<Plan> PlayPhasePlans(const TableView& table, const HandMemory& memory, std::uint32_t ideas) {
    std::vector<Plan> plans;
    if (Has(ideas, idea::kGoOut)) AddGoOut(table, plans);
    if (!table.sideMelded) {
        AddOpeningPlans(table, plans);
    } else {
        AddGoDown(table, ideas, plans);
        if (Has(ideas, idea::kKeepWilds)) AddWildsToCanasta(table, plans);
    }
    if (Has(ideas, idea::kFreezePile)) AddFreeze(table, memory, plans);
    for (std::size_t card : DiscardOrder(table, memory, ideas)) {
        plans.push_back({"discard", {card}, Request::Kind::Button, static_cast<std::int32_t>(slot::kDiscard)});
    }
    return plans;
}

}  // namespace tovel::engine
