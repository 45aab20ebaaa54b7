#pragma once

#include <cstdint>

#include "engine/click_target.h"
#include "engine/hand_memory.h"
#include "engine/to_win_table.h"
#include "engine/playstyle.h"

namespace tovel::engine {

// The stronger way of playing. It answers like the original rules (one card
// or place to click, with or without Shift, or a button to press) but
// chooses with the ideas of playstyle.h, and remembers within a hand what it
// saw and which of its requests the game refused, so that it never asks for
// the same thing twice on the same table.
//
// Not thread-safe: the engine calls it from its worker only, one think at a
// time, and hands the result back through the worker's hand-off.
class ToWinPlayer {
public:
    ToWinResult Think(const ThinkInputs& inputs, const TableExtras& extras, std::uint32_t ideas = idea::kAll);

private:
    HandMemory memory_;
};

}  // namespace tovel::engine
