#include "engine/to_win_table.h"

#include <algorithm>
#include <cstdlib>

namespace tovel::engine {
namespace {

// Mini cards of one meld share a row; rows lie at least this far apart.
constexpr std::int32_t kRowTolerance = 4;

bool IsTopDiscard(const ThinkInputs& in, const mainType& card) {
    if (in.discardCards.empty()) return false;
    const mainType& top = in.discardCards.back();
    return card.rank == top.rank && card.x == top.x && card.y == top.y;
}

// The meld card points grouped into rows, top to bottom, with the number of
// cards in each. The side's melds lie one row per rank in rising order, the
// red threes' row (if any) above them, so the last rows belong to the melded
// ranks in the order they are listed.
struct Row {
    std::int32_t size = 0;
    Point first;
};

std::vector<Row> Rows(std::vector<Point> points) {
    std::sort(points.begin(), points.end(), [](Point a, Point b) { return a.y < b.y || (a.y == b.y && a.x < b.x); });
    std::vector<Row> rows;
    for (const Point& p : points) {
        if (rows.empty() || std::abs(p.y - rows.back().first.y) > kRowTolerance) rows.push_back({0, p});
        ++rows.back().size;
    }
    return rows;
}

}  // namespace

TableView::TableView(const ThinkInputs& inputs, const TableExtras& extras) : in(inputs), extra(extras) {
    drawPhase = in.workStatus.Has(slot::kStock);
    for (std::size_t i = 0; i < in.workHand.size(); ++i) {
        if (drawPhase && !top && IsTopDiscard(in, in.workHand[i])) {
            top = i;
            continue;
        }
        hand.push_back(i);
        const std::int32_t rank = in.workHand[i].RankNumber();
        if (rank > 0) ++count[static_cast<std::size_t>(rank)];
    }
    sideMelded = !in.meldRanks.empty();
    wildDrop.fill(kNoPoint);
    const std::vector<Row> rows = Rows(extra.meldCardPoints);
    const std::size_t melds = in.meldRanks.size();
    for (std::size_t k = 0; k < melds; ++k) {
        const std::int32_t rank = in.meldRanks[k];
        if (rank < 3 || rank >= kRanks) continue;
        const auto r = static_cast<std::size_t>(rank);
        // Rows that cannot be matched to the ranks leave the size at the
        // least a meld holds and no point to click.
        meldSize[r] = 3;
        if (rows.size() < melds) continue;
        const Row& row = rows[rows.size() - melds + k];
        meldSize[r] = row.size;
        // The marker sits beside its meld's row.
        for (const Point& drop : extra.meldDropPoints) {
            if (std::abs(drop.y - row.first.y) <= kRowTolerance) wildDrop[r] = drop;
        }
    }
    sideHasCanasta = in.naturalCanastaSeen ||
                     std::any_of(meldSize.begin() + 4, meldSize.end(), [](std::int32_t s) { return s == 1; });
}

bool TableView::Melded(std::int32_t rank) const {
    return std::find(in.meldRanks.begin(), in.meldRanks.end(), rank) != in.meldRanks.end();
}

std::vector<std::size_t> TableView::Raised() const {
    std::vector<std::size_t> raised;
    for (std::size_t i : hand) {
        if (Card(i).selected) raised.push_back(i);
    }
    return raised;
}

std::vector<std::size_t> TableView::OfRank(std::int32_t rank) const {
    std::vector<std::size_t> cards;
    for (std::size_t i : hand) {
        if (Card(i).RankNumber() == rank) cards.push_back(i);
    }
    return cards;
}

std::vector<std::size_t> TableView::WildCards() const {
    std::vector<std::size_t> wilds = OfRank(2);
    const std::vector<std::size_t> jokers = OfRank(1);
    wilds.insert(wilds.end(), jokers.begin(), jokers.end());
    return wilds;
}

std::string TableView::Signature() const {
    std::string text;
    for (std::int32_t rank = 1; rank < kRanks; ++rank) text += std::to_string(count[static_cast<std::size_t>(rank)]) + ",";
    text += "|";
    for (std::int32_t rank : in.meldRanks) text += std::to_string(rank) + ",";
    text += drawPhase ? "|draw|" : "|play|";
    text += std::to_string(extra.discardRank);
    return text;
}

}  // namespace tovel::engine
