#pragma once

#include <cstdint>
#include <vector>

#include "engine/card_counts.h"
#include "engine/status_line.h"
#include "geometry/geometry.h"

namespace tovel::engine {

// Rank number the reader reports while the card table is not on screen.
inline constexpr std::int32_t kNoDiscardRank = 46;

// What one scan of the card table saw. Written by the screen reader once per
// scan on the user-interface thread; read by the engine on the same thread.
struct TableReading {
    StatusLine statusLine;
    CardVector hand;                       // reader's search order; in the draw phase the top discard card is appended
    CardVector discardCards;               // last element is the top discard card
    std::int32_t discardRank = kNoDiscardRank;
    std::vector<std::int32_t> meldRanks;   // 4..14 ascending, ranks the side has melded
    std::vector<Point> meldDropPoints;     // beside the side's melds
    std::vector<Point> meldCardPoints;     // on the side's meld columns
    bool naturalCanastaSeen = false;
};

// Kept beside the reading: the executor counts its clicks, the reader zeroes
// them when the game is lost, and the engine reads them to break stalls.
struct ClickCounters {
    std::int32_t cardClickCount = 0;    // Shift point clicks made
    std::int32_t repeatClickCount = 0;  // point clicks within 8 pixels of the previous one
};

}  // namespace tovel::engine
