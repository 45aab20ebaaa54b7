#pragma once

#include <cstddef>
#include <string_view>

#include "engine/action_list.h"
#include "engine/status_line.h"
#include "geometry/geometry.h"
#include "play/notice.h"

namespace tovel::play {

// The main window's six text fields, by the numbers the skin draws them at.
enum class SkinField : int {
    kStatus = 0,  // the bottom bar: what the program is doing
    kClock = 1,   // the bottom bar: how long auto-play has run
    kGames = 2,   // statistics: games played
    kReport = 3,  // statistics: where the game was found, while a bug report is open
    kWins = 4,    // statistics: games won
    kSpare = 5,   // statistics: never written
};
constexpr int FieldIndex(SkinField field) { return static_cast<int>(field); }

// What the play cycle shows and asks of the user interface. The skinned
// window implements it; a console view serves the headless player.
class PlayView {
public:
    virtual ~PlayView() = default;
    // Writes one text field and asks for a redraw.
    virtual void SetSkinText(SkinField field, std::string_view text) = 0;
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
