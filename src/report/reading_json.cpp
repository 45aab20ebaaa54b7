/*
 * Builds the JSON object printed for one reading. Each card list becomes an array of objects with
 * rank, selected, upperRow, x and y, and each point list becomes an array of [x, y] pairs. The
 * other fields are copied under their own names, and ordered_json keeps the keys in the order
 * written here.
 */
#include "report/reading_json.h"

namespace tovel::report {
namespace {

using nlohmann::ordered_json;

ordered_json CardsToJson(const engine::CardVector& cards) {
    ordered_json list = ordered_json::array();
    for (const engine::mainType& card : cards) {
        // The rank char becomes a one-character string, so rank 'K' prints as "K" and not as its
        // character code.
        list.push_back({{"rank", std::string(1, card.rank)},
                        {"selected", card.selected},
                        {"upperRow", card.upperRow},
                        {"x", card.x},
                        {"y", card.y}});
    }
    return list;
}

ordered_json PointsToJson(const std::vector<Point>& points) {
    ordered_json list = ordered_json::array();
    for (Point p : points) list.push_back({p.x, p.y});
    return list;
}

}  // namespace

ordered_json ReadingToJson(int screen, Point anchor, const engine::StatusLine& status,
                           const engine::TableReading& reading) {
    ordered_json out;
    out["screen"] = screen;
    out["anchor"] = {anchor.x, anchor.y};
    out["status"] = status.ToString();
    out["hand"] = CardsToJson(reading.hand);
    out["discardCards"] = CardsToJson(reading.discardCards);
    out["discardRank"] = reading.discardRank;
    out["meldRanks"] = reading.meldRanks;
    out["meldDropPoints"] = PointsToJson(reading.meldDropPoints);
    out["meldCardPoints"] = PointsToJson(reading.meldCardPoints);
    out["naturalCanastaSeen"] = reading.naturalCanastaSeen;
    return out;
}

}  // namespace tovel::report
