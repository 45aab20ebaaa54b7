#pragma once

// What the status field says, one text per state of the play cycle. The
// two searching texts differ only in their first letter, so each has a
// name that says which state it reports.
namespace tovel::play::status {

inline constexpr char kGameNotFound[] = "Game Not Found";
// The game window is known, its page not yet found.
inline constexpr char kSearchingForGameArea[] = "Searching for game area";
// The same while the window settles after a resize the reader asked for.
inline constexpr char kSearchingWhileSettling[] = "searching for game area";
inline constexpr char kMonitoring[] = "Monitoring game...";
inline constexpr char kPlaying[] = "Playing...";
inline constexpr char kThinking[] = "Thinking...";

}  // namespace tovel::play::status
