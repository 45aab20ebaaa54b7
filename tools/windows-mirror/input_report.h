// What the page must hear of one Win32 input message, in the relay's terms.
// Pure functions of the message and of the keyboard state passed in, so the
// window procedure stays a dispatcher.
#pragma once

#include "win32.h"

#include <optional>

#include "wire.h"

namespace mirror {

// Modifier bits from the keys held: shift, control and alt (menu) down.
std::uint32_t modifierBits(bool shift, bool control, bool alt);

// Mouse moves, presses and releases of the left, right and middle buttons
// (double clicks as a press with two clicks). `point` is the event's place
// in the page area's client pixels; `altDown` because mouse messages do not
// carry Alt. Empty for every other message.
std::optional<wire::MouseReport> mouseReport(UINT message, WPARAM wParam, POINT point, bool altDown);

// Key downs, key ups (plain and system) and characters. Empty otherwise.
std::optional<wire::KeyReport> keyReport(UINT message, WPARAM wParam, LPARAM lParam, std::uint32_t modifiers);

}  // namespace mirror
