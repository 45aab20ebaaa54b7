/*
 * Widget-free rules for the program options dialog. They bring loaded settings into the ranges the
 * controls can show, keep the "always play again" tick and the play-time list consistent, and turn
 * dialog-unit rectangles into pixels.
 */
#include "ui/program_options_model.h"

namespace tovel::ui {

using settings::Settings;

Settings DialogValuesFrom(const Settings& current) {
    Settings values = current;
    if (values.playSpeed < kSpeedMin || values.playSpeed > kSpeedMax) values.playSpeed = kSpeedFallback;
    // Any play time outside 0..kPlayTimeNeverStop, negative ones included, is shown as never stop.
    if (values.playTime < 0 || values.playTime > kPlayTimeNeverStop) values.playTime = kPlayTimeNeverStop;
    return values;
}

Settings DefaultDialogValues() { return Settings{}; }

std::string SpeedCaption(int position) { return "Play Speed        " + std::to_string(position) + "  "; }

Enabling EnablingFor(const Settings& values) {
    return Enabling{.soundControls = values.playSoundOnStart, .playTimeList = values.alwaysPlayAgain};
}

Settings AfterAlwaysPlayAgainClicked(Settings values, bool nowTicked) {
    // The old tick is read before it is overwritten: only a tick being removed resets the play
    // time to never stop.
    if (values.alwaysPlayAgain && !nowTicked) values.playTime = kPlayTimeNeverStop;
    values.alwaysPlayAgain = nowTicked;
    return values;
}

Settings AfterPlayTimeChosen(Settings values, int index) {
    values.playTime = index;
    // Picking a time from the list implies playing again, so the tick follows the list.
    values.alwaysPlayAgain = true;
    return values;
}

namespace {

// value * numerator / denominator, rounded half away from zero.
int Scale(int value, int numerator, int denominator) {
    // Widened first so that a large value times the numerator cannot overflow int.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    // Division truncates toward zero, so half is added or subtracted first. With base 6, units 3
    // gives 18 → (18+2)/4 = 5, and units -3 gives (-18-2)/4 = -5.
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

Rect DialogUnitsToPixels(const Rect& units, DialogUnitBase base) {
    // Horizontal values scale by base.x/4 and vertical ones by base.y/8.
    return Rect{Scale(units.x, base.x, 4), Scale(units.y, base.y, 8), Scale(units.width, base.x, 4),
                Scale(units.height, base.y, 8)};
}

}  // namespace tovel::ui
