/*
 * Maps each Settings field to a section and key of the INI file through CConfig. LoadSettings
 * reads every key, using the struct's defaults as fallbacks, and then normalises the result.
 * SaveSettings builds one entry per field and hands them all to a single WriteAll. Booleans are
 * stored as 0 or 1, integers as decimal text, and strings as given.
 */
#include "settings/settings_store.h"

#include <array>
#include <string>
#include <string_view>

#include "settings/config.h"

namespace tovel::settings {
namespace {

// Where each setting lives. The colon belongs to the key names of the
// first four sections; the GAME keys have none.
struct Key {
    std::string_view section;
    std::string_view name;
};
constexpr Key kPlaySpeed{"SPEED", "PlaySpeed:"};
constexpr Key kAlwaysHint{"GENERAL", "AlwaysHint:"};
constexpr Key kMinimizeToTray{"GENERAL", "MinimizeToTray:"};
constexpr Key kAlwaysOnTop{"GENERAL", "AlwaysOnTop:"};
constexpr Key kAlwaysPlayAgain{"AUTO-PLAY", "AlwaysPlayAgain:"};
constexpr Key kPlayTime{"AUTO-PLAY", "PlayTime:"};
constexpr Key kPlaySoundOnStart{"SOUND", "PlaySoundOnStart:"};
constexpr Key kSoundFile{"SOUND", "SoundFile:"};
constexpr Key kNaturalCanasta{"GAME", "naturalcanasta"};
constexpr Key kPlaystyle{"GAME", "playstyle"};
constexpr Key kMeldImmediately{"GAME", "meldimmediately"};
constexpr Key kGameAddress{"GAME", "gameaddress"};


std::int32_t ReadInt(const CConfig& config, Key key, std::int32_t fallback) {
    return config.ReadInt(key.section, key.name, fallback);
}

// Any nonzero integer reads as true, for example 5 or -1.
bool ReadBool(const CConfig& config, Key key, bool fallback) { return ReadInt(config, key, fallback ? 1 : 0) != 0; }

// The section and name views point at constexpr literals, which live for the whole program.
IniEntry Entry(Key key, std::string value) { return {key.section, key.name, std::move(value)}; }
IniEntry Entry(Key key, std::int32_t value) { return Entry(key, std::to_string(value)); }
// Booleans go through the integer overload and are stored as 1 or 0.
IniEntry Entry(Key key, bool value) { return Entry(key, std::int32_t{value ? 1 : 0}); }

}  // namespace

Settings NormaliseSettings(Settings values) {
    // Out-of-range speeds are reset to the default rather than clamped: 0 and 11 both become 2.
    if (values.playSpeed < 1 || values.playSpeed > 10) values.playSpeed = Settings{}.playSpeed;
    // Only a limit below 6 forces alwaysPlayAgain on; 6, or an out-of-range 7, leaves the loaded
    // value as it is.
    if (values.playTime < kPlayTimeNeverStop) values.alwaysPlayAgain = true;
    // A playstyle other than 1 or 2, such as 0 or 3, becomes the default 1.
    if (values.playstyle != 1 && values.playstyle != 2) values.playstyle = Settings{}.playstyle;
    return values;
}

Settings LoadSettings(const std::filesystem::path& iniFile) {
    // One CConfig serves every read; each key falls back to the matching default member when it is
    // missing.
    const CConfig config(iniFile);
    const Settings defaults;
    Settings s;
    s.playSpeed = ReadInt(config, kPlaySpeed, defaults.playSpeed);
    s.alwaysHint = ReadBool(config, kAlwaysHint, defaults.alwaysHint);
    s.minimizeToTray = ReadBool(config, kMinimizeToTray, defaults.minimizeToTray);
    s.alwaysOnTop = ReadBool(config, kAlwaysOnTop, defaults.alwaysOnTop);
    s.alwaysPlayAgain = ReadBool(config, kAlwaysPlayAgain, defaults.alwaysPlayAgain);
    s.playTime = ReadInt(config, kPlayTime, defaults.playTime);
    s.playSoundOnStart = ReadBool(config, kPlaySoundOnStart, defaults.playSoundOnStart);
    s.soundFile = config.ReadText(kSoundFile.section, kSoundFile.name, defaults.soundFile);
    s.naturalCanasta = ReadBool(config, kNaturalCanasta, defaults.naturalCanasta);
    s.playstyle = ReadInt(config, kPlaystyle, defaults.playstyle);
    s.meldImmediately = ReadBool(config, kMeldImmediately, defaults.meldImmediately);
    s.gameAddress = config.ReadText(kGameAddress.section, kGameAddress.name, defaults.gameAddress);
    return NormaliseSettings(std::move(s));
}

bool SaveSettings(const std::filesystem::path& iniFile, const Settings& values) {
    // One replacement of the file for all keys: a failure part-way through
    // can leave no mixture of old and new settings behind.
    const std::array entries{
        Entry(kPlaySpeed, values.playSpeed),
        Entry(kAlwaysHint, values.alwaysHint),
        Entry(kMinimizeToTray, values.minimizeToTray),
        Entry(kAlwaysOnTop, values.alwaysOnTop),
        Entry(kAlwaysPlayAgain, values.alwaysPlayAgain),
        Entry(kPlayTime, values.playTime),
        Entry(kPlaySoundOnStart, values.playSoundOnStart),
        Entry(kSoundFile, values.soundFile),
        Entry(kNaturalCanasta, values.naturalCanasta),
        Entry(kMeldImmediately, values.meldImmediately),
        Entry(kGameAddress, values.gameAddress),
        Entry(kPlaystyle, values.playstyle),
    };
    // All entries are built before the file is opened; the result of WriteAll is the only outcome
    // returned.
    CConfig config(iniFile);
    return config.WriteAll(entries);
}

}  // namespace tovel::settings
