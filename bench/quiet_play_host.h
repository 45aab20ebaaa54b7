#pragma once

#include "engine/action_list.h"
#include "frame_desktop.h"
#include "play/play_view.h"
#include "screen/game_screen.h"

namespace tovel::bench {

// A view that shows nothing: the benchmarks measure the
// cycle, not a user interface.
class QuietView final : public play::PlayView {
public:
    void SetSkinText(play::SkinField, std::string_view) override {}
    void ShowAutoPlayState(bool) override {}
    void SetScreenFlags(const engine::StatusLine&) override {}
    void SetHint(const engine::ActionList&) override {}
    void ShowNotice(play::Notice) override {}
    void HideToTray() override {}
    bool IsBugReportOpen() const override { return false; }
    bool IsOnAutoPlayButton(Point) const override { return false; }
};

}  // namespace tovel::bench
