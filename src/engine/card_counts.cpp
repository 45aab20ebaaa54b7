/*
 * Counts hand cards passing a test through one count_if helper, and compares two scans card by
 * card for a change of card or selection.
 */
#include "engine/card_counts.h"

#include <algorithm>

namespace tovel::engine {
namespace {

template <typename Predicate>
std::int32_t CountIf(const CardVector& cards, Predicate predicate) {
    // count_if returns a difference type; the cast narrows it to the 32-bit counts callers use.
    return static_cast<std::int32_t>(std::count_if(cards.begin(), cards.end(), predicate));
}

}  // namespace

std::int32_t CountRank(const CardVector& cards, char rank) {
    if (rank == '.') return 0;
    return CountIf(cards, [rank](const mainType& c) { return c.rank == rank; });
}

std::int32_t CountSelected(const CardVector& cards) {
    return CountIf(cards, [](const mainType& c) { return c.selected; });
}

std::int32_t CountWild(const CardVector& cards) {
    return CountIf(cards, [](const mainType& c) { return c.IsWild(); });
}

std::int32_t CountWildSelected(const CardVector& cards) {
    return CountIf(cards, [](const mainType& c) { return c.IsWild() && c.selected; });
}

bool CardsDiffer(const CardVector& a, const CardVector& b) {
    if (a.size() != b.size()) return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Cards are compared by index, so the same cards in a new order count as a change.
        if (a[i].selected != b[i].selected || !a[i].IsSameCard(b[i])) return true;
    }
    return false;
}

}  // namespace tovel::engine
