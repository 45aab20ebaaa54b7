/*
 * Builds and checks the 17-slot status line: FromText refuses text of any other length, and Slot
 * and Set throw std::invalid_argument past the last slot.
 */
#include "engine/status_line.h"

#include <stdexcept>

namespace tovel::engine {

std::optional<StatusLine> StatusLine::FromText(std::string_view text) {
    if (text.size() != kSlots) return std::nullopt;
    StatusLine line;
    // Characters are copied unchecked, so slots may hold more than 'X' or '.'.
    for (std::size_t k = 0; k < kSlots; ++k) line.chars_[k] = text[k];
    return line;
}

char StatusLine::Slot(std::size_t k) const {
    if (k >= kSlots) throw std::invalid_argument("status line slot " + std::to_string(k) + " out of range");
    return chars_[k];
}

void StatusLine::Set(std::size_t k, bool present) {
    if (k >= kSlots) throw std::invalid_argument("status line slot " + std::to_string(k) + " out of range");
    chars_[k] = present ? 'X' : '.';
}

}  // namespace tovel::engine
