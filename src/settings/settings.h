#pragma once

#include <cstdint>
#include <string>

namespace tovel::settings {

// The play time that sets no limit ("Never Stop"); 0..5 are the limits of
// 1, 2, 4, 8, 16 and 24 hours.
inline constexpr std::int32_t kPlayTimeNeverStop = 6;

// The user's settings as the program uses them, after loading and
// normalisation. The defaults are what a missing INI file gives.
struct Settings {
    std::int32_t playSpeed = 2;        // 1..10; the pause unit is playSpeed x 301 ms
    bool alwaysHint = true;            // advise continuously while auto-play is off
    bool minimizeToTray = false;
    bool alwaysOnTop = true;
    bool alwaysPlayAgain = true;       // auto-play starts the next game itself
    std::int32_t playTime = kPlayTimeNeverStop;
    bool playSoundOnStart = false;
    std::string soundFile = "Tollivant.wav";
    bool naturalCanasta = false;       // play for natural canastas
    std::int32_t playstyle = 1;        // 1: the engine's original rules; 2: play to win
    bool meldImmediately = false;      // stored and read back; nothing depends on it
    // The game page "Web Canasta" opens. Only an http or https address is
    // ever opened; the default is the practice table on this machine.
    std::string gameAddress = "http://127.0.0.1:8824/games/canasta";

    friend bool operator==(const Settings&, const Settings&) = default;
};

// The pause unit of auto-play in milliseconds.
constexpr std::uint32_t PauseUnitMs(const Settings& s) { return static_cast<std::uint32_t>(s.playSpeed) * 301u; }

}  // namespace tovel::settings
