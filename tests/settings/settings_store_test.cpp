/*
 * Tests LoadSettings and SaveSettings on a Tollivant.ini in a fresh temporary folder. LoadFrom
 * writes exact bytes and then loads them. Loading is checked for defaults when the file or its
 * folder is absent, case-insensitive names where the first match wins, PlaySpeed and playstyle
 * normalisation, and forcing AlwaysPlayAgain when PlayTime is below 6. Saving must write values as
 * given, update keys in place while keeping unknown lines, line endings and stray bytes, and leave
 * the old file untouched whenever any part of the save fails.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "settings/utf8_path.h"
#include "temp_dir.h"
#include "test_platform.h"

namespace tovel::settings {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::FolderEntries;
using test::ReadFile;
using test::WriteFile;

class SettingsStoreTest : public testing::Test {
protected:
    Settings LoadFrom(const std::string& bytes) {
        WriteFile(file_, bytes);
        return LoadSettings(file_);
    }

    test::TempDir dir_;
    fs::path file_ = dir_ / "Tollivant.ini";
};

// What a program without a settings file runs on.
Settings Defaults() {
    // gameAddress and playstyle are not set here, so they keep the struct's own initial values.
    // kDefaultsFile shows those values as playstyle=1 and the gameaddress line.
    Settings s;
    s.playSpeed = 2;
    s.alwaysHint = true;
    s.minimizeToTray = false;
    s.alwaysOnTop = true;
    s.alwaysPlayAgain = true;
    s.playTime = 6;
    s.playSoundOnStart = false;
    s.soundFile = "Tollivant.wav";
    s.naturalCanasta = false;
    s.meldImmediately = false;
    return s;
}

// The file a save of the defaults creates: every key, sections in order.
const std::string kDefaultsFile =
    "[SPEED]\n"
    "PlaySpeed:=2\n"
    "\n"
    "[GENERAL]\n"
    "AlwaysHint:=1\n"
    "MinimizeToTray:=0\n"
    "AlwaysOnTop:=1\n"
    "\n"
    "[AUTO-PLAY]\n"
    "AlwaysPlayAgain:=1\n"
    "PlayTime:=6\n"
    "\n"
    "[SOUND]\n"
    "PlaySoundOnStart:=0\n"
    "SoundFile:=Tollivant.wav\n"
    "\n"
    "[GAME]\n"
    "naturalcanasta=0\n"
    "meldimmediately=0\n"
    "gameaddress=http://127.0.0.1:8824/games/canasta\n"
    "playstyle=1\n";

TEST_F(SettingsStoreTest, NoFileGivesDefaults) {
    EXPECT_EQ(LoadSettings(file_), Defaults());
    // A missing folder is treated like a missing file: defaults, not an error.
    EXPECT_EQ(LoadSettings(dir_ / "no" / "folder" / "Tollivant.ini"), Defaults());
}

TEST_F(SettingsStoreTest, ReadsEveryKey) {
    const Settings s = LoadFrom(
        "[SPEED]\nPlaySpeed:=7\n[GENERAL]\nAlwaysHint:=0\nMinimizeToTray:=1\nAlwaysOnTop:=0\n"
        "[AUTO-PLAY]\nAlwaysPlayAgain:=0\nPlayTime:=6\n[SOUND]\nPlaySoundOnStart:=1\nSoundFile:=/tmp/ding.wav\n"
        "[GAME]\nnaturalcanasta=1\nmeldimmediately=1\ngameaddress=https://games.example.net/canasta\nplaystyle=2\n");
    Settings expected;
    expected.playSpeed = 7;
    expected.alwaysHint = false;
    expected.minimizeToTray = true;
    expected.alwaysOnTop = false;
    expected.alwaysPlayAgain = false;
    // 6 is kept because a lower PlayTime would force alwaysPlayAgain back to true, contradicting
    // the false above.
    expected.playTime = 6;
    expected.playSoundOnStart = true;
    expected.soundFile = "/tmp/ding.wav";
    expected.naturalCanasta = true;
    expected.meldImmediately = true;
    expected.gameAddress = "https://games.example.net/canasta";
    expected.playstyle = 2;
    EXPECT_EQ(s, expected);
}

TEST_F(SettingsStoreTest, NamesIgnoreCaseAndFirstKeyWins) {
    // [speed] matches SPEED and PLAYSPEED:= supplies 5; the later PlaySpeed:=9 is ignored. [Game]
    // and NaturalCanasta also match.
    const Settings s = LoadFrom("[speed]\nPLAYSPEED:=5\nPlaySpeed:=9\n[Game]\nNaturalCanasta=1\n");
    EXPECT_EQ(s.playSpeed, 5);
    EXPECT_TRUE(s.naturalCanasta);
}

TEST_F(SettingsStoreTest, KeyWithoutOrWithWrongColonIsAnotherKey) {
    // The colon is part of the name: PlaySpeed without it and naturalcanasta with it are unknown
    // keys, so everything loads as defaults.
    const Settings s = LoadFrom("[SPEED]\nPlaySpeed=9\n[GENERAL]\nAlwaysHint=0\n[GAME]\nnaturalcanasta:=1\n");
    EXPECT_EQ(s, Defaults());
}

struct SpeedCase {
    std::string stored;
    std::int32_t loaded;
};

// Derives from the fixture so each case gets its own folder and can use LoadFrom.
class PlaySpeedTest : public SettingsStoreTest, public testing::WithParamInterface<SpeedCase> {};

TEST_P(PlaySpeedTest, OutsideOneToTenLoadsAsTwo) {
    EXPECT_EQ(LoadFrom("[SPEED]\nPlaySpeed:=" + GetParam().stored + "\n").playSpeed, GetParam().loaded);
}

// "abc" parses to 0, which is outside 1..10, so it loads as 2. "99999999999" clamps to the int32
// maximum, which is also outside, so 2. "7 slow" keeps its leading 7.
INSTANTIATE_TEST_SUITE_P(Stored, PlaySpeedTest,
                         testing::Values(SpeedCase{"0", 2}, SpeedCase{"11", 2}, SpeedCase{"-1", 2}, SpeedCase{"1", 1},
                                         SpeedCase{"10", 10}, SpeedCase{"7", 7}, SpeedCase{"7 slow", 7},
                                         SpeedCase{"abc", 2},  // not a number reads 0, then normalises
                                         SpeedCase{"", 2}, SpeedCase{"99999999999", 2}));

struct PlayTimeCase {
    std::string playTime;
    std::string alwaysPlayAgain;
    std::int32_t loadedPlayTime;
    bool loadedAlwaysPlayAgain;
};

class PlayTimeTest : public SettingsStoreTest, public testing::WithParamInterface<PlayTimeCase> {};

TEST_P(PlayTimeTest, TimeLimitImpliesPlayingAgain) {
    const Settings s =
        LoadFrom("[AUTO-PLAY]\nAlwaysPlayAgain:=" + GetParam().alwaysPlayAgain + "\nPlayTime:=" + GetParam().playTime + "\n");
    EXPECT_EQ(s.playTime, GetParam().loadedPlayTime);
    EXPECT_EQ(s.alwaysPlayAgain, GetParam().loadedAlwaysPlayAgain);
}

// "x" parses to 0, below 6, so alwaysPlayAgain turns true although 0 was stored. "-1" stays -1 and
// still forces true. 6 and 99 leave the stored flag alone.
INSTANTIATE_TEST_SUITE_P(Stored, PlayTimeTest,
                         testing::Values(PlayTimeCase{"0", "0", 0, true}, PlayTimeCase{"5", "0", 5, true},
                                         PlayTimeCase{"6", "0", 6, false}, PlayTimeCase{"6", "1", 6, true},
                                         PlayTimeCase{"-1", "0", -1, true},  // out of range stays as read
                                         PlayTimeCase{"99", "0", 99, false}, PlayTimeCase{"x", "0", 0, true}));

// Only the two ways of playing there are; anything else plays as the
// original rules do, so an edited file never leaves the engine undecided.
TEST_F(SettingsStoreTest, PlaystyleIsOneOrTwoElseTheDefault) {
    // "0", "3", "-2" and the non-numbers all fall outside 1..2 and become 1.
    const std::pair<const char*, std::int32_t> cases[] = {{"1", 1}, {"2", 2}, {"0", 1}, {"3", 1}, {"-2", 1}, {"win", 1}, {"", 1}};
    for (const auto& [stored, loaded] : cases) {
        EXPECT_EQ(LoadFrom(std::string("[GAME]\nplaystyle=") + stored + "\n").playstyle, loaded) << stored;
    }
}

TEST_F(SettingsStoreTest, BooleanIsAnyNonZeroNumber) {
    // "abc" parses to 0, so false. -3 is non-zero, so true. An empty value takes the fallback,
    // which is the default true.
    const Settings s = LoadFrom("[GENERAL]\nAlwaysHint:=abc\nMinimizeToTray:=-3\nAlwaysOnTop:=\n");
    EXPECT_FALSE(s.alwaysHint);
    EXPECT_TRUE(s.minimizeToTray);
    EXPECT_TRUE(s.alwaysOnTop);  // empty: the default
}

TEST_F(SettingsStoreTest, SaveOfDefaultsWritesEveryKeyInOrder) {
    ASSERT_TRUE(SaveSettings(file_, Defaults()));
    // Compared byte for byte, and the single folder entry shows no temporary file was left.
    EXPECT_EQ(ReadFile(file_), kDefaultsFile);
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"Tollivant.ini"});
}

TEST_F(SettingsStoreTest, SaveThenLoadGivesTheValues) {
    Settings s;
    s.playSpeed = 10;
    s.alwaysHint = false;
    s.minimizeToTray = true;
    s.alwaysOnTop = false;
    s.alwaysPlayAgain = false;
    s.playTime = 6;
    s.playSoundOnStart = true;
    // The blanks around the name must survive the round trip, so neither writing nor reading may
    // trim the value.
    s.soundFile = " my sound.wav ";
    s.naturalCanasta = true;
    s.meldImmediately = true;
    // s starts default-constructed, so gameAddress keeps the struct's initial value on both sides.
    s.playstyle = 2;
    ASSERT_TRUE(SaveSettings(file_, s));
    EXPECT_EQ(LoadSettings(file_), s);
}

TEST_F(SettingsStoreTest, SaveWritesValuesAsGivenNotNormalised) {
    Settings s = Defaults();
    s.playTime = -1;  // an options list without a selection
    s.alwaysPlayAgain = false;
    // Loaded back, PlaySpeed 0 would become 2 and PlayTime -1 would force AlwaysPlayAgain. Saving
    // keeps the raw values, so normalisation happens only on load.
    s.playSpeed = 0;
    ASSERT_TRUE(SaveSettings(file_, s));
    const std::string text = ReadFile(file_);
    EXPECT_NE(text.find("PlayTime:=-1\n"), std::string::npos);
    EXPECT_NE(text.find("PlaySpeed:=0\n"), std::string::npos);
    EXPECT_NE(text.find("AlwaysPlayAgain:=0\n"), std::string::npos);
}

TEST_F(SettingsStoreTest, SaveReplacesInPlaceAndKeepsTheRestOfTheFile) {
    // A comment line, CR LF endings, lower- and mixed-case sections, a key with a blank before
    // '=', and an unknown key and section.
    WriteFile(file_,
              "; my notes\r\n"
              "[Game]\r\n"
              "naturalcanasta = 1\r\n"
              "extra=keep\r\n"
              "\r\n"
              "[speed]\r\n"
              "playspeed:=9\r\n"
              "[Unknown]\r\n"
              "x=y\r\n");
    Settings s = Defaults();
    s.playSpeed = 4;
    ASSERT_TRUE(SaveSettings(file_, s));
    // Existing keys keep their spelling and the text before '=', and only the value is replaced.
    // Missing GAME keys go after that section's last key line, before its blank line. Missing
    // sections are appended in standard order, each after a blank line, using the file's CR LF
    // endings.
    EXPECT_EQ(ReadFile(file_),
              "; my notes\r\n"
              "[Game]\r\n"
              "naturalcanasta =0\r\n"
              "extra=keep\r\n"
              "meldimmediately=0\r\n"
              "gameaddress=http://127.0.0.1:8824/games/canasta\r\n"
              "playstyle=1\r\n"
              "\r\n"
              "[speed]\r\n"
              "playspeed:=4\r\n"
              "[Unknown]\r\n"
              "x=y\r\n"
              "\r\n"
              "[GENERAL]\r\n"
              "AlwaysHint:=1\r\n"
              "MinimizeToTray:=0\r\n"
              "AlwaysOnTop:=1\r\n"
              "\r\n"
              "[AUTO-PLAY]\r\n"
              "AlwaysPlayAgain:=1\r\n"
              "PlayTime:=6\r\n"
              "\r\n"
              "[SOUND]\r\n"
              "PlaySoundOnStart:=0\r\n"
              "SoundFile:=Tollivant.wav\r\n");
}

TEST_F(SettingsStoreTest, CorruptFileReadsWhatItCanAndSaveLosesNothing) {
    const std::string garbage = "\xEF\xBB\xBF\0\x13\xFF\xFE\n[SPEED\n\x80\x81=\x82\n"s;
    // The NUL inside "[GAME\0]" stops it counting as the GAME section, so naturalcanasta=1 after
    // it is not read. Only playSpeed differs from the defaults.
    const Settings loaded = LoadFrom(garbage + "[SPEED]\nPlaySpeed:=7\n\0[GAME\0]\nnaturalcanasta=1\n"s);
    Settings expected = Defaults();
    expected.playSpeed = 7;
    EXPECT_EQ(loaded, expected);

    ASSERT_TRUE(SaveSettings(file_, expected));
    const std::string saved = ReadFile(file_);
    // The unreadable prefix and the NUL-bearing lines are written back unchanged, and reloading
    // still gives the same settings.
    EXPECT_EQ(saved.substr(0, garbage.size()), garbage);
    EXPECT_NE(saved.find("\0[GAME\0]\nnaturalcanasta=1\n"s), std::string::npos);
    EXPECT_EQ(LoadSettings(file_), expected);
}

TEST_F(SettingsStoreTest, FailedSaveLeavesTheOldFileIntact) {
    // A value that would break the file's lines: nothing is written at all,
    // not even the keys before it.
    ASSERT_TRUE(SaveSettings(file_, Defaults()));
    Settings changed = Defaults();
    changed.playSpeed = 9;
    // A newline in a value would add lines and a section to the file, so the whole save is
    // refused. playSpeed 9 is not written either.
    changed.soundFile = "a.wav\n[SPEED]";
    EXPECT_FALSE(SaveSettings(file_, changed));
    EXPECT_EQ(ReadFile(file_), kDefaultsFile);

    // A file that cannot be read whole is not replaced by a rebuilt one.
    const std::string huge = kDefaultsFile + std::string(5 << 20, '\n');
    // The test relies on the appended 5 << 20 newline bytes pushing the file past the read limit,
    // so it loads as defaults and a save is refused rather than rebuilt.
    WriteFile(file_, huge);
    EXPECT_EQ(LoadSettings(file_), Defaults());
    EXPECT_FALSE(SaveSettings(file_, changed));
    EXPECT_EQ(ReadFile(file_), huge);

    // No folder can be made where a regular file stands.
    WriteFile(dir_ / "plain", "plain");
    // The save would need a folder where the regular file "plain" stands.
    EXPECT_FALSE(SaveSettings(dir_ / "plain" / "Tollivant.ini", Defaults()));
    EXPECT_EQ(ReadFile(dir_ / "plain"), "plain");
    EXPECT_EQ(FolderEntries(dir_.Path()), (std::vector<std::string>{"Tollivant.ini", "plain"}));
}

#ifndef _WIN32
TEST_F(SettingsStoreTest, SaveIntoReadOnlyFolderFailsQuietly) {
    // Root ignores permission bits, so the expected failure would not happen.
    if (test::RunningAsRoot()) GTEST_SKIP() << "root writes anywhere";
    ASSERT_TRUE(SaveSettings(file_, Defaults()));
    // Removing write permission from the folder means no new file can be created in it.
    fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    Settings changed = Defaults();
    changed.playSpeed = 9;
    EXPECT_FALSE(SaveSettings(file_, changed));
    EXPECT_EQ(ReadFile(file_), kDefaultsFile);
}
#endif

TEST_F(SettingsStoreTest, SaveToConfigFolderCreatesItAndLoadReadsItBack) {
    const std::map<std::string, std::string> env{{test::kSettingsHomeVariable, Utf8FromPath(dir_ / "config")}};
    // The map stands in for the environment, so the lookup sees only the settings home variable.
    const fs::path file = SettingsFilePath(dir_ / "not-there", [&](const std::string& name) -> std::optional<std::string> {
        const auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional(it->second);
    });
    // The program folder does not exist, so the path falls back to the settings home.
    ASSERT_EQ(file, dir_ / "config" / "canasta-tovel" / "Tollivant.ini");
    Settings s = Defaults();
    s.playSpeed = 3;
    // The save must create the config and canasta-tovel folders itself.
    ASSERT_TRUE(SaveSettings(file, s));
    EXPECT_EQ(LoadSettings(file), s);
}

}  // namespace
}  // namespace tovel::settings
