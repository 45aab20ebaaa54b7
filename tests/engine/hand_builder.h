#pragma once

#include <string_view>

#include "engine/card_counts.h"
#include "engine/status_line.h"

namespace tovel::engine::testing {

// "KKKX" -> four cards, unselected, lower row, 40 pixels apart from x = 100.
inline CardVector MakeHand(std::string_view ranks) {
    CardVector hand;
    std::int32_t x = 100;
    for (char rank : ranks) {
        hand.emplace_back(rank, x, 500);
        x += 40;
    }
    return hand;
}

inline StatusLine MakeStatus(std::initializer_list<std::size_t> slots) {
    StatusLine line;
    for (std::size_t k : slots) line.Set(k);
    return line;
}

}  // namespace tovel::engine::testing
