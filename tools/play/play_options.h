#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovel::tools {

// What tovel-play was asked to do.
struct PlayOptions {
    std::int32_t games = 0;                // stop after this many counted games; 0: no limit
    std::optional<std::int32_t> speed;     // overrides the INI's PlaySpeed (1..10)
    bool natural = false;                  // play for natural canastas, whatever the INI says
    bool playToWin = false;                // the stronger way of playing, whatever the INI says
    bool hintOnly = false;                 // show the advice, never act
    std::uint32_t findTimeoutSeconds = 60; // give up when no game shows for this long
};

// Nullopt, with `error` set, for arguments that are not understood.
std::optional<PlayOptions> ParsePlayOptions(const std::vector<std::string>& args, std::string& error);

inline constexpr char kPlayUsage[] =
    "usage: tovel-play [--games N] [--speed 1..10] [--natural] [--play-to-win] [--hint] [--wait SECONDS]\n";

}  // namespace tovel::tools
