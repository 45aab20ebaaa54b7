/*
 * Writes the play view's output as lines on out_. It remembers the last status, counts and hint it
 * printed so that unchanged values are not repeated. ActionPrinter's observer captures this view
 * and `counters` by reference, so both must outlive the executor's use of it.
 */
#include "console_view.h"

#include <ostream>

#include "engine/engine.h"

namespace tovel::tools {

std::string DescribeAction(std::int32_t code, Point point, bool withShift) {
    if (code != engine::kClickPointAction) return "button " + std::to_string(code);
    std::string text = "click (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
    return withShift ? text + " with Shift" : text;
}

void ConsoleView::SetSkinText(play::SkinField field, std::string_view text) {
    if (field == play::SkinField::kStatus) {
        if (text == status_) return;
        status_ = text;
        out_ << "status: " << status_ << std::endl;
        return;
    }
    // Setting the game count alone prints nothing. When the wins arrive and the pair differs from
    // the last one printed, it is printed, for example "Games: 3  Wins: 1".
    if (field == play::SkinField::kGames) games_ = text;
    if (field == play::SkinField::kWins) wins_ = text;
    // The counts are written games first, then wins: print the pair once.
    const std::string counts = games_ + "  " + wins_;
    if (field == play::SkinField::kWins && counts != printedCounts_) {
        printedCounts_ = counts;
        out_ << counts << std::endl;
    }
}

void ConsoleView::ShowNotice(play::Notice notice) {
    // Only what a person should do something about; kNone goes unsaid.
    if (notice != play::Notice::kNone) out_ << "note: " << play::NoticeText(notice) << std::endl;
}

void ConsoleView::ShowAutoPlayState(bool on) { out_ << "auto-play: " << (on ? "on" : "off") << std::endl; }

void ConsoleView::SetHint(const engine::ActionList& actions) {
    if (!printHints_) return;
    std::string text = "nothing to do";
    if (!actions.empty()) {
        // A point click is described only when both point sources are set. Otherwise it shows (0,
        // 0) without Shift. Shift is shown when the click point equals the Shift point.
        const bool point = actions[0] == engine::kClickPointAction && clickPoint_ && shiftPoint_;
        const Point at = point ? clickPoint_() : Point{};
        text = DescribeAction(actions[0], at, point && at == shiftPoint_());
    }
    if (text == hint_) return;
    hint_ = text;
    out_ << "hint: " << hint_ << std::endl;
}

bool BreaksStall(const input::PerformedAction& action, const engine::ClickCounters& counters) {
    // The cast wraps a negative code, but the code >= 0 test below short-circuits before the cast
    // value is compared.
    const auto code = static_cast<std::size_t>(action.code);
    const bool stallButton = action.code >= 0 && (code == engine::slot::kMeld || code == engine::slot::kMiddle ||
                                                  code == engine::slot::kDiscard);
    return stallButton && engine::ClicksStalled(counters);
}

void ConsoleView::Action(const input::PerformedAction& action, bool brokeStall) {
    const std::string text = DescribeAction(action.code, action.point, action.withShift);
    out_ << "action: " << text << std::endl;
    if (brokeStall) out_ << "stall broken: " << text << std::endl;
}

// The observer runs before the executor zeroes the counters, so BreaksStall sees the values the
// press was decided on.
input::ActionExecutor::Observer ConsoleView::ActionPrinter(const engine::ClickCounters& counters) {
    return [this, &counters](const input::PerformedAction& action) { Action(action, BreaksStall(action, counters)); };
}

}  // namespace tovel::tools
