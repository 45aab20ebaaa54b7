#pragma once

#include <cstdint>
#include <vector>

#include "engine/card_counts.h"
#include "engine/seeded_random.h"
#include "engine/status_line.h"
#include "geometry/geometry.h"

namespace tovel::engine {

// Everything one think looks at, copied together when the think starts so
// that a scan rebuilding the shared reading meanwhile cannot be seen half done.
struct ThinkInputs {
    CardVector workHand;
    StatusLine workStatus;
    CardVector discardCards;
    std::vector<std::int32_t> meldRanks;
    bool naturalCanastaSeen = false;
    bool naturalCanastaSetting = false;
};

struct ThinkResult {
    Point target = kNoPoint;          // card or place to click next
    Point shiftClickPoint = kNoPoint;  // equal to target when the click needs Shift
};

// Chooses the one card or place to click next: a card of a planned meld
// (Shift click), a selected card to put back, the discard pile to take, or the
// card to lay off or discard. kNoPoint when nothing is to be clicked.
ThinkResult Think(const ThinkInputs& inputs, SeededRandom& random);

}  // namespace tovel::engine
