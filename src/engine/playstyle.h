#pragma once

#include <cstdint>

namespace tovel::engine {

// The way of playing the user chose. The values are the ones the settings
// file stores.
enum class Playstyle : std::int32_t {
    AsSpecified = 1,  // the engine's original rules, the default
    ToWin = 2,        // the stronger play of to_win_player.h
};

// The ideas of the stronger play, one bit each. All are on in normal use;
// turning one off is for measuring what it is worth.
namespace idea {
inline constexpr std::uint32_t kTakePile = 1u << 0;      // take the pile with a pair or onto a meld
inline constexpr std::uint32_t kFlexibleMelds = 1u << 1; // keep pairs and a few cards in hand
inline constexpr std::uint32_t kKeepWilds = 1u << 2;     // wild cards only towards canastas
inline constexpr std::uint32_t kSafeDiscards = 1u << 3;  // discard what the next player is unlikely to take
inline constexpr std::uint32_t kFreezePile = 1u << 4;    // freeze a fat pile with a wild card
inline constexpr std::uint32_t kGoOut = 1u << 5;         // go out when the hand allows it
inline constexpr std::uint32_t kAll = (1u << 6) - 1;
}  // namespace idea

}  // namespace tovel::engine
