#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/hand_memory.h"
#include "engine/to_win_table.h"

namespace tovel::engine {

// One thing the stronger play wants done: the cards to raise, then the
// request that acts on them (a button, a click on the pile or on a meld).
struct Plan {
    std::string name;                 // names the plan in memory (with the table's signature)
    std::vector<std::size_t> raise;   // indices into the hand, all raised before the request
    Request::Kind kind = Request::Kind::None;
    std::int32_t detail = 0;          // the button's slot, or the meld's rank
};

// The plans worth trying on this table, best first. The player walks them
// and carries out the first that the game lets it.
std::vector<Plan> DrawPhasePlans(const TableView& table, const HandMemory& memory, std::uint32_t ideas);
std::vector<Plan> PlayPhasePlans(const TableView& table, const HandMemory& memory, std::uint32_t ideas);

// The hand's cards from the best discard to the worst.
std::vector<std::size_t> DiscardOrder(const TableView& table, const HandMemory& memory, std::uint32_t ideas);

}  // namespace tovel::engine
