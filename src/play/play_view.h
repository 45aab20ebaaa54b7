#pragma once

#include <cstddef>
#include <string_view>

#include "engine/action_list.h"
#include "engine/status_line.h"
#include "geometry/geometry.h"
#include "play/notice.h"

namespace tovel::play {

// Text fields of the main window that the play cycle writes.
namespace field {
inline constexpr int kStatus = 0;
inline constexpr int kClock = 1;
inline constexpr int kGames = 2;
inline constexpr int kWins = 4;
}  // namespace field

// What the play cycle shows and asks of the user interface. The skinned
// window implements it; a console view serves the headless player.
class PlayView {
public:
    virtual ~PlayView() = default;
    // Writes text field `field` (0..5) and asks for a redraw.
    virtual void SetSkinText(int field, std::string_view text) = 0;
    // AutoPlay shows its stop look while on; Show Hint and Play Hint are
    // disabled while on.
    virtual void ShowAutoPlayState(bool on) = 0;
    // The reading, and the advised action, for the hint display.
    virtual void SetScreenFlags(const engine::StatusLine& statusLine) = 0;
    virtual void SetHint(const engine::ActionList& actions) = 0;
    // Why there is no table to show, or kNone once there is. Any notice but
    // kNone takes the table's picture and the hint off the display: they
    // belong to a page that is no longer there. Called when it changes.
    virtual void ShowNotice(Notice notice) = 0;
    // Hides the main window and shows the tray icon instead.
    virtual void HideToTray() = 0;
    // The bug-report window is open (monitoring pauses meanwhile).
    virtual bool IsBugReportOpen() const = 0;
    // A screen point lies on the AutoPlay button (hold-to-stop ignores it).
    virtual bool IsOnAutoPlayButton(Point screen) const = 0;
};

}  // namespace tovel::play
