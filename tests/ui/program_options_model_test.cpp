/*
 * Tests the dialog-free rules behind the program options: how stored settings are brought into
 * what the controls can show, the speed caption, which controls the two tick boxes enable, how the
 * play-time list and the always-play-again box change each other, and the conversion from dialog
 * units to pixels. Each rule is a plain function, so the cases are tables run in a loop.
 */
#include "ui/program_options_model.h"

#include <gtest/gtest.h>

namespace tovel::ui {
namespace {

using settings::Settings;

TEST(ProgramOptionsModel, OpeningValuesKeepWhatTheControlsCanShow) {
    struct Case {
        int speed, playTime;
        int shownSpeed, shownPlayTime;
    };
    const Case cases[] = {
        {1, 0, 1, 0},   {10, 5, 10, 5}, {2, 6, 2, 6},  // in range: shown as they are
        {0, -1, 2, 6},  {11, 7, 2, 6},                 // out of range: the fallbacks
        {-5, -100, 2, 6},
    };
    for (const Case& c : cases) {
        Settings current;
        current.playSpeed = c.speed;
        current.playTime = c.playTime;
        current.meldImmediately = true;
        current.soundFile = "/sounds/a.wav";
        const Settings shown = DialogValuesFrom(current);
        EXPECT_EQ(shown.playSpeed, c.shownSpeed) << c.speed;
        EXPECT_EQ(shown.playTime, c.shownPlayTime) << c.playTime;
        EXPECT_TRUE(shown.meldImmediately) << "a value no control shows is carried to the file";
        EXPECT_EQ(shown.soundFile, "/sounds/a.wav");
    }
}

TEST(ProgramOptionsModel, SpeedCaptionHasEightBlanksBeforeAndTwoAfterTheNumber) {
    // "Play Speed", then eight blanks, the number and two blanks.
    EXPECT_EQ(SpeedCaption(1), "Play Speed        1  ");
    EXPECT_EQ(SpeedCaption(10), "Play Speed        10  ");
}

TEST(ProgramOptionsModel, EnablingFollowsTheTwoBoxes) {
    struct Case {
        bool sound, again;
        Enabling expected;
    };
    const Case cases[] = {
        {false, false, {false, false}},
        {true, false, {true, false}},
        {false, true, {false, true}},
        {true, true, {true, true}},
    };
    for (const Case& c : cases) {
        Settings values;
        values.playSoundOnStart = c.sound;
        values.alwaysPlayAgain = c.again;
        EXPECT_EQ(EnablingFor(values), c.expected) << c.sound << c.again;
    }
}

TEST(ProgramOptionsModel, UntickingAlwaysPlayAgainGivesUpTheLimit) {
    struct Case {
        bool before, now;
        int playTime;
        int expectedPlayTime;
    };
    const Case cases[] = {
        {true, false, 2, 6},   // unticked: "Never Stop"
        {false, true, 6, 6},   // ticked again: the selection stays
        {false, true, 3, 3},
        {true, true, 4, 4},    // no change of the box: nothing else changes
    };
    for (const Case& c : cases) {
        Settings values;
        values.alwaysPlayAgain = c.before;
        values.playTime = c.playTime;
        const Settings after = AfterAlwaysPlayAgainClicked(values, c.now);
        EXPECT_EQ(after.alwaysPlayAgain, c.now);
        EXPECT_EQ(after.playTime, c.expectedPlayTime) << c.before << c.now << c.playTime;
    }
}

TEST(ProgramOptionsModel, ChoosingAPlayTimeTicksAlwaysPlayAgain) {
    // Every index from 0 to kPlayTimeNeverStop ticks the box and is stored as the play time.
    for (int index = 0; index <= kPlayTimeNeverStop; ++index) {
        Settings values;
        values.alwaysPlayAgain = false;
        const Settings after = AfterPlayTimeChosen(values, index);
        EXPECT_TRUE(after.alwaysPlayAgain) << index;
        EXPECT_EQ(after.playTime, index);
    }
}

TEST(ProgramOptionsModel, DialogUnitsScaleByBaseUnitsAndRoundHalfUp) {
    struct Case {
        Rect units;
        DialogUnitBase base;
        Rect pixels;
    };
    const Case cases[] = {
        // 8-point MS Sans Serif at 96 dpi: base units 6 x 13.
        {{0, 0, 215, 196}, {6, 13}, {0, 0, 323, 319}},
        {{7, 7, 83, 43}, {6, 13}, {11, 11, 125, 70}},
        {{4, 8, 4, 8}, {7, 16}, {7, 16, 7, 16}},
        {{0, 0, 0, 0}, {6, 13}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogUnitsToPixels(c.units, c.base), c.pixels) << c.units.width;
}

}  // namespace
}  // namespace tovel::ui
