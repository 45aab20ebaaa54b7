/*
 * Turns a card's rank character into a number and back, and scores it: PointValue reads
 * RankNumber, which maps 'X' and digits itself and passes letters to RankNumberOfLetter.
 */
#include "engine/card.h"

namespace tovel::engine {

std::int32_t mainType::RankNumberOfLetter(char letter) {
    switch (letter) {
        case 'T': return 10;
        case 'J': return 11;
        case 'Q': return 12;
        case 'K': return 13;
        case 'A': return 14;
        default: return 0;
    }
}

std::int32_t mainType::RankNumber() const {
    if (rank == 'X') return 1;
    if (rank >= '2' && rank <= '9') return rank - '0';
    return RankNumberOfLetter(rank);
}

std::int32_t mainType::PointValue() const {
    const std::int32_t number = RankNumber();
    if (number == 1) return 50;
    // The ace is tested before the eight-to-king range, which 14 would also pass.
    if (number == 2 || number == 14) return 20;
    if (number >= 8) return 10;
    if (number >= 3) return 5;
    return 0;
}

char mainType::RankChar(std::int32_t rankNumber) {
    static constexpr char kChars[] = {'X', '2', '3', '4', '5', '6', '7', '8', '9', 'T', 'J', 'Q', 'K', 'A'};
    // Index is rankNumber - 1: 1 gives 'X', 10 gives 'T'.
    if (rankNumber < 1 || rankNumber > 14) return '.';
    return kChars[rankNumber - 1];
}

}  // namespace tovel::engine
