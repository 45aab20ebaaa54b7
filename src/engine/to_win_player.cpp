#include "engine/to_win_player.h"

#include <algorithm>
#include <optional>

#include "engine/to_win_plans.h"

namespace tovel::engine {
namespace {

Point PositionOf(const mainType& card) { return {card.x, card.y}; }

bool Contains(const std::vector<std::size_t>& cards, std::size_t index) {
    return std::find(cards.begin(), cards.end(), index) != cards.end();
}

// Hand order changes as cards are raised, so a plan is known by the ranks
// it raises, not by their places.
std::string PlanKey(const TableView& table, const Plan& plan) {
    std::string ranks;
    for (std::size_t i : plan.raise) ranks += table.Card(i).rank;
    std::sort(ranks.begin(), ranks.end());
    return plan.name + ":" + ranks + ":" + table.Signature();
}

// Only the plans that always end the turn's part: the last resort when the
// same table has been thought about for too long.
bool EndsTurnPart(const Plan& plan) {
    return plan.kind == Request::Kind::Button &&
           (plan.detail == static_cast<std::int32_t>(slot::kStock) || plan.detail == static_cast<std::int32_t>(slot::kDiscard));
}

ToWinResult Click(Point at, bool shift) { return {{at, shift ? at : kNoPoint}, -1}; }
ToWinResult Click(const mainType& card, bool shift) { return Click(PositionOf(card), shift); }
ToWinResult Press(std::int32_t slotIndex) { return {{kNoPoint, kNoPoint}, slotIndex}; }

// The next click towards raising exactly the plan's cards: a lone card is
// raised by a plain click, which lowers all others at once; otherwise stray
// cards are lowered first and the plan's cards added with Shift.
std::optional<ToWinResult> RaiseStep(const TableView& table, const Plan& plan) {
    const std::vector<std::size_t> raised = table.Raised();
    if (plan.raise.size() == 1 && !table.Card(plan.raise[0]).selected) return Click(table.Card(plan.raise[0]), false);
    for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
        if (!Contains(plan.raise, *it)) return Click(table.Card(*it), false);
    }
    for (std::size_t i : plan.raise) {
        if (!table.Card(i).selected) return Click(table.Card(i), true);
    }
    return std::nullopt;
}

}  // namespace

ToWinResult ToWinPlayer::Think(const ThinkInputs& in, const TableExtras& extras, std::uint32_t ideas) {
    const TableView table(in, extras);
    memory_.Observe(table);
    const std::vector<Plan> plans =
        table.drawPhase ? DrawPhasePlans(table, memory_, ideas) : PlayPhasePlans(table, memory_, ideas);
    const bool rescue = memory_.LongOnThisTable();
    for (Plan plan : plans) {
        if (rescue && !EndsTurnPart(plan)) continue;
        std::sort(plan.raise.begin(), plan.raise.end());
        plan.raise.erase(std::unique(plan.raise.begin(), plan.raise.end()), plan.raise.end());
        const Request request{plan.kind, plan.detail, table.Signature()};
        const std::string key = PlanKey(table, plan);
        if (memory_.Refused(request) || memory_.PlanHasFailed(key)) continue;
        if (plan.kind == Request::Kind::Button && plan.detail == static_cast<std::int32_t>(slot::kStock)) {
            return Press(plan.detail);
        }
        if (auto step = RaiseStep(table, plan)) return *step;
        // Every card of the plan is up: make the request, if the game allows it.
        switch (plan.kind) {
            case Request::Kind::Button:
                if (table.Offered(static_cast<std::size_t>(plan.detail))) {
                    memory_.Made(request);
                    return Press(plan.detail);
                }
                break;
            case Request::Kind::TakePile:
                if (table.top) {
                    memory_.Made(request);
                    return Click(table.Card(*table.top), false);
                }
                break;
            case Request::Kind::MeldRow:
                memory_.Made(request);
                return Click(table.wildDrop[static_cast<std::size_t>(plan.detail)], false);
            case Request::Kind::None:
                break;
        }
        memory_.PlanFailed(key);
    }
    return {};
}

}  // namespace tovel::engine
