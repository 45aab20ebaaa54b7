#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovel::engine {

// What a scan found: one slot per element the game can show, 'X' when the
// element is on screen and '.' when not. Slot k also names slot rectangle k
// of the screen reader, so pressing "button k" means clicking inside it.
class StatusLine {
public:
    static constexpr std::size_t kSlots = 17;

    StatusLine() { chars_.fill('.'); }

    // Nullopt unless the text is exactly 17 characters long.
    static std::optional<StatusLine> FromText(std::string_view text);

    // 'X' or '.' (or whatever character the text carried). Throws
    // std::invalid_argument for a slot past the end: a caller bug.
    char Slot(std::size_t k) const;
    bool Has(std::size_t k) const { return Slot(k) == 'X'; }
    void Set(std::size_t k, bool present = true);

    std::string_view Text() const { return {chars_.data(), chars_.size()}; }
    std::string ToString() const { return std::string(Text()); }

    friend bool operator==(const StatusLine&, const StatusLine&) = default;

private:
    std::array<char, kSlots> chars_{};
};

// The slots by what each stands for; the numbers are the status line's, the
// screen reader's slot rectangles' and the executor's action codes. Slots
// 0, 13 and 16 stand for nothing.
namespace slot {
inline constexpr std::size_t kDialog1Button = 1;     // the button of interrupting dialog 1
inline constexpr std::size_t kDialog2Button = 2;
inline constexpr std::size_t kEndOfGameArea = 3;     // where the end of a game shows its continue button
inline constexpr std::size_t kDialog4Button = 4;
inline constexpr std::size_t kOutsideContinue = 5;   // a page outside the game: its continue button
inline constexpr std::size_t kOutsideBackToGame = 6; // ... its back-to-game (or continue) button
inline constexpr std::size_t kGameOver = 7;          // the end of a game's continue button
inline constexpr std::size_t kLastInterrupt = 7;     // slots 0..7 answer dialogs and pages
inline constexpr std::size_t kMeld = 8;
inline constexpr std::size_t kMiddle = 9;
inline constexpr std::size_t kDiscard = 10;
inline constexpr std::size_t kStock = 11;
inline constexpr std::size_t kDiscardPile = 12;      // never detected; the hint points into the miniature
inline constexpr std::size_t kLastTable = 13;        // slots 8..13 belong to the card table
inline constexpr std::size_t kWinMarker = 15;
}  // namespace slot

}  // namespace tovel::engine
