#pragma once

// Which of a picture button's four pictures shows for its current state.
namespace tovel::ui {

enum class ButtonLook { Normal, Hover, Pressed, Disabled };

struct ButtonState {
    bool pressed = false;   // held down with the mouse over it
    bool hover = false;     // the mouse is over it (or it is the default button)
    bool disabled = false;
};

// Pressed wins, then hover, then disabled. Hover is tested before disabled
// on purpose: a button disabled while it still shows its hover look keeps
// that look until the mouse leaves.
ButtonLook ChooseButtonLook(ButtonState state);

}  // namespace tovel::ui
