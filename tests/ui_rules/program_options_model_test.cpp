/*
 * Checks the program options dialog's rules apart from any window. These cover how stored Settings
 * become the values the controls show, the speed caption, which controls are enabled, the
 * sound-file check, game-address validation, the tie between play time and Always Play Again, and
 * dialog-unit conversion. The sound-file test builds a bin folder and a share folder in a
 * temporary directory, so the lookup beside the program and under share is tested on real files.
 */
#include "ui_rules/program_options_model.h"

#include <gtest/gtest.h>

#include "settings/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/program_paths.h"
#include "settings/sound_file.h"

namespace tovel::ui {
namespace {

using settings::Settings;

// Speed 1..10 and play time 0..6 are shown as stored. A value outside them shows as speed 2 or
// play time 6. Fields with no control, meldImmediately and soundFile, must pass through unchanged.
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

// The padding stays fixed whatever the number, so a two-digit speed makes the caption one
// character longer.
TEST(ProgramOptionsModel, SpeedCaptionHasEightBlanksBeforeAndTwoAfterTheNumber) {
    EXPECT_EQ(SpeedCaption(1), "Play Speed        1  ");
    EXPECT_EQ(SpeedCaption(10), "Play Speed        10  ");
}

// Enabling follows the sound box, the again box, and the tray argument in that order.
// minimizeToTray is held true to show that the stored value does not set the third flag.
TEST(ProgramOptionsModel, EnablingFollowsTheTwoBoxesAndTheTray) {
    struct Case {
        bool sound, again, tray;
        Enabling expected;
    };
    const Case cases[] = {
        {false, false, true, {false, false, true}},
        {true, false, true, {true, false, true}},
        {false, true, true, {false, true, true}},
        {true, true, true, {true, true, true}},
        {true, true, false, {true, true, false}},
        {false, false, false, {false, false, false}},
    };
    for (const Case& c : cases) {
        Settings values;
        values.playSoundOnStart = c.sound;
        values.alwaysPlayAgain = c.again;
        values.minimizeToTray = true;  // the tray decides, not the box's value
        EXPECT_EQ(EnablingFor(values, c.tray), c.expected) << c.sound << c.again << c.tray;
    }
}

// The shipped sound lies beside the program in a build or unpacked folder
// and in share/canasta-tovel/ when installed; anywhere else it is missing.
TEST(ProgramOptionsModel, SoundFileCheckFindsTheShippedSoundAndReportsAMissingOne) {
    // TempDir gives each run an empty folder, so no earlier sound file can make the first check
    // pass.
    settings::test::TempDir dir;
    const std::filesystem::path root = dir.Path();
    const std::string bin = (root / "bin").string();
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share" / "canasta-tovel");
    Settings values;  // "Tollivant.wav"
    values.playSoundOnStart = true;

    // With no file anywhere, the check names the file resolved against bin and reports it missing.
    SoundFileCheck check = CheckSoundFile(values, bin);
    EXPECT_EQ(check.problem, "Sound file not found");
    EXPECT_EQ(check.file, settings::ResolvePath(bin, "Tollivant.wav"));
    EXPECT_FALSE(check.Playable());

    // A file in share/canasta-tovel next to bin's parent is found, and check.file then points at a
    // file that exists.
    std::ofstream(root / "share" / "canasta-tovel" / "Tollivant.wav") << "RIFF";
    check = CheckSoundFile(values, bin);
    EXPECT_TRUE(check.problem.empty());
    EXPECT_TRUE(check.Playable());
    EXPECT_TRUE(settings::IsSoundFilePresent(check.file)) << check.file;

    // An explicit path to a missing file is reported as not found, and an empty name gets its own
    // message; neither is playable.
    values.soundFile = (root / "gone.wav").string();
    EXPECT_EQ(CheckSoundFile(values, bin).problem, "Sound file not found");
    values.soundFile.clear();
    EXPECT_EQ(CheckSoundFile(values, bin).problem, "No sound file chosen");
    EXPECT_FALSE(CheckSoundFile(values, bin).Playable());

    values.playSoundOnStart = false;  // nothing to say while the sound is off
    values.soundFile = (root / "gone.wav").string();
    // With the sound off, even a missing file raises no problem.
    EXPECT_TRUE(CheckSoundFile(values, bin).problem.empty());
}

// An address the dialog accepts is one Web Canasta opens; one it refuses
// says why. (tests/ui checks that Qt's strict parser takes the accepted ones.)
TEST(ProgramOptionsModel, GameAddressMustBeAnHttpOrHttpsAddressWithAHost) {
    // Accepted: an upper-case scheme, surrounding blanks, a bracketed IPv6 host, user info, and a
    // complete percent escape. Refused: no scheme or another scheme, no host, an empty, zero,
    // too-large or non-numeric port, blanks or control or angle characters inside, a cut-off
    // escape, an underscore in the host, and an unclosed bracket.
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"http://127.0.0.1:8824/games/canasta", true},
        {"https://games.example.net/games/canasta?room=2#top", true},
        {"HTTPS://Games.Example.NET", true},
        {"  http://games.example.net/  ", true},  // blanks around do not count
        {"http://[::1]:8824/games/canasta", true},
        {"http://me@games.example.net/", true},
        {"http://games.example.net/a%20b", true},
        {"", false},
        {"   ", false},
        {"games.example.net/games/canasta", false},
        {"ftp://games.example.net/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http:games.example.net", false},
        {"http://", false},
        {"http:///games/canasta", false},
        {"http://:8824/", false},
        {"http://games.example.net:/", false},
        {"http://games.example.net:0/", false},
        {"http://games.example.net:65536/", false},
        {"http://games.example.net:80a/", false},
        {"http://games example.net/", false},
        {"http://games.example.net/a b", false},
        {"http://games.example.net/\x01", false},
        {"http://games.example.net/<script>", false},
        {"http://games.example.net/a%2", false},
        {"http://games_example.net/", false},
        {"http://[::1/", false},
    };
    // An empty problem string means accepted, and a failing case prints the problem the model
    // gave.
    for (const auto& c : cases) {
        const std::string problem = GameAddressProblem(c.address);
        EXPECT_EQ(problem.empty(), c.accepted) << "'" << c.address << "': " << problem;
    }
    // Tabs and newlines are trimmed as well as spaces, from both ends.
    EXPECT_EQ(TrimmedAddress(" \thttp://a.net/ \n"), "http://a.net/");
}

// Only the change from ticked to unticked touches play time, setting it to 6. Ticking again or
// clicking without a change keeps the stored play time.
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
    // Every index from 0 through Never Stop ticks Always Play Again and is stored as the play time
    // unchanged.
    for (int index = 0; index <= settings::kPlayTimeNeverStop; ++index) {
        Settings values;
        values.alwaysPlayAgain = false;
        const Settings after = AfterPlayTimeChosen(values, index);
        EXPECT_TRUE(after.alwaysPlayAgain) << index;
        EXPECT_EQ(after.playTime, index);
    }
}

// x and width scale by base.x/4, and y and height by base.y/8, rounding halves up. For example,
// 215 × 6 / 4 = 322.5 gives 323, and 196 × 13 / 8 = 318.5 gives 319.
TEST(ProgramOptionsModel, DialogUnitsScaleByBaseUnitsAndRoundHalfUp) {
    struct Case {
        DialogRect units;
        DialogUnitBase base;
        DialogRect pixels;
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
