#pragma once

#include <cstdint>
#include <vector>

#include "engine/card.h"

namespace tovel::engine {

using CardVector = std::vector<mainType>;

// Cards of the given rank character; '.' counts nothing, so unknown cards
// never look like a group.
std::int32_t CountRank(const CardVector& cards, char rank);
std::int32_t CountSelected(const CardVector& cards);
std::int32_t CountWild(const CardVector& cards);
std::int32_t CountWildSelected(const CardVector& cards);

// Change detection between two scans: a different length, or at some index a
// different `selected` flag or a different card. Position and row do not
// count, so cards sliding as the hand is redrawn are not a change.
bool CardsDiffer(const CardVector& a, const CardVector& b);

}  // namespace tovel::engine
