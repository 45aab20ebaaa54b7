#include "ui_rules/display_model.h"

namespace tovel::ui {

void DisplayModel::SetScreenFlags(const engine::StatusLine& statusLine) {
    // Beaten for the picture the hint was shown on, before the new one.
    state_.Beat(reading_, source_.AlwaysHint());
    reading_ = statusLine;
}

void DisplayModel::SetHint(const engine::ActionList& actions) {
    state_.SetHint(actions, source_.ClickPoint(), source_.ShiftClickPoint(), source_.TableSnapshotArea());
}

void DisplayModel::ShowNotice(play::Notice notice) {
    notice_ = notice;
    if (notice == play::Notice::kNone) return;
    // No reading shows the background alone, whatever comes next.
    reading_.reset();
    state_.ClearMarkers();
}

}  // namespace tovel::ui
