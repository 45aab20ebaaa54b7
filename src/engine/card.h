#pragma once

#include <cstdint>

namespace tovel::engine {

// One card as seen on screen. Suits are never read, so `suit` stays '.';
// it still takes part in the same-card test so that a reader that one day
// fills it changes nothing else.
class mainType {
public:
    mainType() = default;
    mainType(char rankChar, std::int32_t xPos, std::int32_t yPos, bool isSelected = false, bool inUpperRow = false)
        : rank(rankChar), selected(isSelected), upperRow(inUpperRow), x(xPos), y(yPos) {}
    mainType(const mainType&) = default;
    mainType& operator=(const mainType&) = default;
    virtual ~mainType() = default;

    char rank = '.';
    char suit = '.';
    bool selected = false;
    bool upperRow = false;
    std::int32_t x = -1;
    std::int32_t y = -1;

    // Canasta point value: joker 50, deuce and ace 20, eight to king 10,
    // three to seven 5, unknown 0.
    std::int32_t PointValue() const;

    // Joker 1, '2'..'9' 2..9, 'T' 10 ... 'A' 14, unknown 0.
    std::int32_t RankNumber() const;
    // The court and ten letters alone: 'T' 10, 'J' 11, 'Q' 12, 'K' 13,
    // 'A' 14, anything else 0 (what the reader makes of a letter index).
    static std::int32_t RankNumberOfLetter(char letter);

    // Inverse of RankNumber; any number outside 1..14 gives '.'.
    static char RankChar(std::int32_t rankNumber);

    bool IsWild() const { return rank == 'X' || rank == '2'; }

    // Same rank and suit; selection and position do not matter.
    bool IsSameCard(const mainType& other) const { return rank == other.rank && suit == other.suit; }
};

}  // namespace tovel::engine
