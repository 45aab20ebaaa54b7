#pragma once

#include <array>
#include <string>

#include "settings/settings.h"

// The rules of the program options dialog that need no window: which values
// the controls start from, what Default puts back, which controls are
// enabled, the speed caption and the dialog-unit layout. The widget only
// wires these to Qt controls.
namespace tovel::ui {

inline constexpr int kSpeedMin = 1;
inline constexpr int kSpeedMax = 10;
inline constexpr int kSpeedFallback = 2;

// The play-time list in order; an entry's index is the stored play time.
inline constexpr std::array<const char*, 7> kPlayTimeEntries = {
    "1 hour", "2 hour", "4 hour", "8 hour", "16 hour", "24 hour", "Never Stop"};

// The values the controls show when the dialog opens on `current`:
// - a speed outside 1..10 shows as 2 (the slider cannot show it);
// - a play time outside 0..6 shows as "Never Stop", since such a value
//   arms no limit; the list then always has a selection, so OK never
//   stores the list's "no selection" index.
// Everything else, meldImmediately included, is carried as it is so that OK
// writes back what it did not show.
settings::Settings DialogValuesFrom(const settings::Settings& current);

// What Default puts into the controls: the settings a missing file gives.
settings::Settings DefaultDialogValues();

// The caption of the speed group for a slider position:
// "Play Speed" + eight blanks + the number + two blanks.
std::string SpeedCaption(int position);

// Which controls accept input for the values the controls hold, on a
// desktop that has a notification area or not.
struct Enabling {
    bool soundControls = false;  // sound file edit, test and browse buttons
    bool playTimeList = false;
    bool minimizeToTray = true;  // nothing to minimise to without a tray

    friend bool operator==(const Enabling&, const Enabling&) = default;
};
Enabling EnablingFor(const settings::Settings& values, bool trayAvailable = true);

// The tooltip of the greyed "Minimize to tray" box.
inline constexpr char kNoTrayTip[] =
    "This desktop has no notification area, so the window minimises to the task bar.";

// What the dialog says about the sound file the controls name, with
// `programFolder` (UTF-8) for a relative name (settings::FindSoundFile).
// Nothing to say when "Play sound on startup" is off or the file is there.
struct SoundFileCheck {
    std::string file;     // where the sound was looked for; empty when no name is given
    std::string problem;  // a short line for the dialog; empty when all is well
    bool Playable() const { return problem.empty() && !file.empty(); }
};
SoundFileCheck CheckSoundFile(const settings::Settings& values, const std::string& programFolder);

// Why `address` cannot be the game's page that Rooms > Web Canasta opens:
// it must be an http or https address with a host (letters, digits, '-',
// '.', or a bracketed IPv6 address), an optional port of 1 to 65535, and
// no blanks, control characters or characters an address may not hold.
// Empty when it can; blanks around it do not count (see TrimmedAddress).
std::string GameAddressProblem(const std::string& address);
// `address` without the blanks around it, as it is saved.
std::string TrimmedAddress(const std::string& address);

// "Always play again" was clicked and now reads `nowTicked`: unticking it
// gives up any time limit ("Never Stop"); ticking it keeps the selection.
settings::Settings AfterAlwaysPlayAgainClicked(settings::Settings values, bool nowTicked);

// A play time was chosen in the list: a limit means playing game after game
// until it runs out, so "Always play again" is ticked whatever was chosen.
settings::Settings AfterPlayTimeChosen(settings::Settings values, int index);

// Dialog units to pixels, from the dialog font's base units (average
// character width and character height in pixels): x and widths scale by
// baseX / 4, y and heights by baseY / 8, rounded half away from zero.
struct DialogUnitBase {
    int x = 0;
    int y = 0;
};
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const DialogRect&, const DialogRect&) = default;
};
DialogRect DialogUnitsToPixels(const DialogRect& units, DialogUnitBase base);

}  // namespace tovel::ui
