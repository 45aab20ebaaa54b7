#pragma once

#include <string>

#include "engine/action_list.h"
#include "engine/status_line.h"
#include "play/notice.h"
#include "ui_rules/hint_geometry.h"
#include "ui_rules/hint_source.h"

namespace tovel::ui {

// What the hint display shows, whichever window draws it: the last reading,
// the hint's markers and blink, and the notice that replaces the table when
// there is none. Windows call these from the play cycle and draw Plan() on
// each paint; a paint changes nothing here.
class DisplayModel {
public:
    explicit DisplayModel(const HintSource& source) : source_(source) {}

    // Keeps the text of the last scan. A new reading is the hint's beat (it
    // comes on the heartbeat's timer): the arrow shown for the reading
    // before blinks or goes, as the rhythm says.
    void SetScreenFlags(const engine::StatusLine& statusLine);
    // Marks where the first of `actions` clicks.
    void SetHint(const engine::ActionList& actions);
    // Anything but kNone drops the table's picture and the arrows (they
    // belong to a page that is gone); the notice shows instead, whatever
    // readings come meanwhile, until kNone.
    void ShowNotice(play::Notice notice);

    // What a paint draws now.
    PaintPlan Plan() const { return state_.Plan(reading_, source_.AlwaysHint()); }
    play::Notice CurrentNotice() const { return notice_; }
    const HintState& State() const { return state_; }
    const HintSource& Source() const { return source_; }

private:
    const HintSource& source_;
    ShownReading reading_;
    HintState state_;
    play::Notice notice_ = play::Notice::kNone;
};

}  // namespace tovel::ui
