/*
 * Maps a button's state flags to one look, checking them in a fixed order.
 */
#include "ui_rules/button_look.h"

namespace tovel::ui {

ButtonLook ChooseButtonLook(ButtonState state) {
    if (state.pressed) return ButtonLook::Pressed;
    if (state.hover) return ButtonLook::Hover;
    if (state.disabled) return ButtonLook::Disabled;
    return ButtonLook::Normal;
}

}  // namespace tovel::ui
