#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/click_target.h"

namespace tovel::engine {

// What the stronger play reads beyond the original rules' inputs, copied
// with them when a think starts.
struct TableExtras {
    std::int32_t discardRank = 0;
    std::vector<Point> meldCardPoints;
    std::vector<Point> meldDropPoints;
    bool newHand = false;  // a hand's or game's end was on screen since the last think
};

// What the stronger play answers: a click as the original rules give it, or
// a button to press when there is no card or place to click.
struct ToWinResult {
    ThinkResult click;
    std::int32_t button = -1;
};

// One reading as the stronger play looks at it: the hand without the top
// discard the reader appends in the draw phase, counts per rank, the side's
// melds with the number of cards each shows, and what the game offers.
struct TableView {
    static constexpr std::int32_t kRanks = 15;  // index by rank number, 1 joker .. 14 ace

    const ThinkInputs& in;
    const TableExtras& extra;
    std::vector<std::size_t> hand;      // indices into in.workHand, top discard left out
    std::optional<std::size_t> top;     // the top discard card, when the game offers the pile
    std::array<std::int32_t, kRanks> count{};  // hand cards per rank number
    std::array<std::int32_t, kRanks> meldSize{};  // cards the side's meld of a rank shows; 0 none, 1 a canasta
    std::array<Point, kRanks> wildDrop{};         // the marker beside a meld that takes a wild card now, else kNoPoint
    bool drawPhase = false;
    bool sideMelded = false;
    bool sideHasCanasta = false;

    TableView(const ThinkInputs& inputs, const TableExtras& extras);

    const mainType& Card(std::size_t index) const { return in.workHand[index]; }
    bool Melded(std::int32_t rank) const;
    bool Offered(std::size_t slotIndex) const { return in.workStatus.Has(slotIndex); }
    std::int32_t Wilds() const { return count[1] + count[2]; }
    std::vector<std::size_t> Raised() const;
    std::vector<std::size_t> OfRank(std::int32_t rank) const;  // hand order
    std::vector<std::size_t> WildCards() const;                // deuces before jokers: the cheaper first

    // The hand's ranks (selection left out), the side's melds and the phase:
    // what a request the game carries out always changes.
    std::string Signature() const;
};

}  // namespace tovel::engine
