#include "ui_rules/display_model.h"

#include <utility>

namespace tovel::ui {

bool DisplayModel::SetScreenFlags(const engine::StatusLine& statusLine) {
    // Beaten for the picture the hint was shown on, before the new one.
    state_.Beat(reading_, source_.AlwaysHint());
    reading_ = statusLine;
    // A new reading comes with a new scan: its pictures are digested afresh.
    return Remeasure(false);
}

bool DisplayModel::SetHint(const engine::ActionList& actions) {
    state_.SetHint(actions, source_.ClickPoint(), source_.ShiftClickPoint(), source_.TableSnapshotArea());
    // A hint follows the reading of the same scan: a picture already
    // digested for it has not changed.
    return Remeasure(true);
}

void DisplayModel::ShowNotice(play::Notice notice) {
    notice_ = notice;
    shown_.reset();
    if (notice == play::Notice::kNone) return;
    // No reading shows the background alone, whatever comes next.
    reading_.reset();
    state_.ClearMarkers();
}

bool DisplayModel::Remeasure(bool sameSource) {
    // Under a notice nothing of the reading is shown, so nothing is kept:
    // the first reading after it repaints.
    if (notice_ != play::Notice::kNone) return false;
    const ShownContent* earlier = sameSource && shown_ ? &*shown_ : nullptr;
    ShownContent now = MeasureShown(source_, Plan(), earlier);
    if (shown_ && *shown_ == now) return false;
    shown_ = std::move(now);
    return true;
}

}  // namespace tovel::ui
