/*
 * Picks which physical button to test from the desktop's swap setting.
 */
#include "platform/mouse_buttons.h"

namespace tovel::platform {

bool IsMouseButtonDown(Desktop& desktop, bool secondary) {
    const bool rightActsPrimary = desktop.ButtonsSwapped();
    // Secondary on a swapped desktop gives true != true, so the left button.
    const bool right = secondary != rightActsPrimary;
    return desktop.IsButtonDown(right ? MouseButton::Right : MouseButton::Left);
}

}  // namespace tovel::platform
