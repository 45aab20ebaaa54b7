#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "input/action_executor.h"
#include "play/play_view.h"

namespace tovel::tools {

// The play cycle's view as lines on a stream: the status text when it
// changes, the game and win counts when they change, and (in hint mode) the
// advice when it changes. Performed actions are written by Action.
class ConsoleView final : public play::PlayView {
public:
    ConsoleView(std::ostream& out, bool printHints) : out_(out), printHints_(printHints) {}

    void SetSkinText(play::SkinField field, std::string_view text) override;
    void ShowAutoPlayState(bool on) override;
    void SetScreenFlags(const engine::StatusLine&) override {}
    void SetHint(const engine::ActionList& actions) override;
    void ShowNotice(play::Notice notice) override;
    void HideToTray() override {}
    bool IsBugReportOpen() const override { return false; }
    bool IsOnAutoPlayButton(Point) const override { return false; }

    // Where an advised point click goes: the engine's click point and its
    // Shift point.
    void SetPointSource(std::function<Point()> click, std::function<Point()> shift) {
        clickPoint_ = std::move(click);
        shiftPoint_ = std::move(shift);
    }

    // One line for an action the executor performed, and a second one when
    // that press broke a stall.
    void Action(const input::PerformedAction& action, bool brokeStall = false);

    // The executor's observer that prints its actions, judging stall breaks
    // by `counters` (the ones the executor keeps).
    input::ActionExecutor::Observer ActionPrinter(const engine::ClickCounters& counters);

private:
    std::ostream& out_;
    bool printHints_;
    std::string status_;
    std::string games_ = "Games: 0";
    std::string wins_ = "Wins: 0";
    std::string printedCounts_ = "Games: 0  Wins: 0";
    std::string hint_;
    std::function<Point()> clickPoint_;
    std::function<Point()> shiftPoint_;
};

// A press of Meld, Middle or Discard made while the click counters stood at
// the stall limit: the engine's stall breaker chose it. `counters` are the
// ones the press was decided on (the executor zeroes them after the press,
// and tells its observer before that).
bool BreaksStall(const input::PerformedAction& action, const engine::ClickCounters& counters);

// "button 11", "click (x, y)" or "click (x, y) with Shift".
std::string DescribeAction(std::int32_t code, Point point, bool withShift);

}  // namespace tovel::tools
