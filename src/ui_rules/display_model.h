#pragma once

#include <optional>
#include <string>

#include "engine/action_list.h"
#include "engine/status_line.h"
#include "play/notice.h"
#include "ui_rules/hint_geometry.h"
#include "ui_rules/hint_source.h"
#include "ui_rules/shown_content.h"

namespace tovel::ui {

// What the hint display shows, whichever window draws it: the last reading,
// the hint's markers and blink, and the notice that replaces the table when
// there is none. Windows call these from the play cycle and draw Plan() on
// each paint; a paint changes nothing here.
//
// Each call that may change the panel says whether the window must repaint:
// a window that repaints only then shows every change, and watching a game
// for hours is not mostly repainting the same miniature. The source is
// measured at each call; pictures or cards that change in between show at
// the next one.
class DisplayModel {
public:
    explicit DisplayModel(const HintSource& source) : source_(source) {}

    // Keeps the text of the last scan. A new reading is the hint's beat (it
    // comes on the heartbeat's timer): the arrow shown for the reading
    // before blinks or goes, as the rhythm says. True when a paint would now
    // show something else than the last repaint it asked for: the plan, the
    // picture's pixels or the labels. While a notice shows, never.
    [[nodiscard]] bool SetScreenFlags(const engine::StatusLine& statusLine);
    // Marks where the first of `actions` clicks. True as above.
    [[nodiscard]] bool SetHint(const engine::ActionList& actions);
    // Anything but kNone drops the table's picture and the arrows (they
    // belong to a page that is gone); the notice shows instead, whatever
    // readings come meanwhile, until kNone. Always asks for a repaint, and
    // the first reading after it repaints too.
    void ShowNotice(play::Notice notice);

    // What a paint draws now.
    PaintPlan Plan() const { return state_.Plan(reading_, source_.AlwaysHint()); }
    // What the last repaint asked for showed; none under a notice and
    // between a notice's end and the next reading. A window may keep its
    // converted picture for as long as the picture digest stays.
    const std::optional<ShownContent>& Shown() const { return shown_; }
    play::Notice CurrentNotice() const { return notice_; }
    const HintState& State() const { return state_; }
    const HintSource& Source() const { return source_; }

private:
    // Measures what a paint would show now and keeps it; true when it
    // differs from what was kept before.
    bool Remeasure(bool sameSource);

    const HintSource& source_;
    ShownReading reading_;
    HintState state_;
    play::Notice notice_ = play::Notice::kNone;
    std::optional<ShownContent> shown_;
};

}  // namespace tovel::ui
