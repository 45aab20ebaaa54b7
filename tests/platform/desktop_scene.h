#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/geometry.h"
#include "platform/desktop.h"

// What the contract tests of the Desktop interface ask of each desktop they
// run against: a desktop, and a way to put windows of known facts and
// colours on it and to see what input those windows received. One scene per
// desktop (the fake, X11 under Xvfb, Win32 under Wine).
namespace tovel::platform::testing {

struct SceneWindow {
    std::string className;
    std::string title;   // UTF-8
    Rect client;         // where the client area should be on screen
    std::uint32_t colour = 0;  // 0x00RRGGBB, fills the client area
};

// One input event as a scene window received it. Buttons are the logical
// ones the window was told of (swapped buttons swap them); `at` is in the
// window's client coordinates and `shift` says whether Shift was held
// (both for buttons only).
struct ReceivedInput {
    enum class Kind { ButtonDown, ButtonUp, KeyDown, KeyUp };

    Kind kind = Kind::ButtonDown;
    MouseButton button = MouseButton::Left;
    Key key = Key::Shift;
    Point at;
    bool shift = false;

    friend bool operator==(const ReceivedInput&, const ReceivedInput&) = default;
    // For failure messages: "down Left at 37,51 +shift", "down Control".
    friend std::ostream& operator<<(std::ostream& out, const ReceivedInput& input) {
        const bool down = input.kind == Kind::ButtonDown || input.kind == Kind::KeyDown;
        out << (down ? "down " : "up ");
        if (input.kind == Kind::ButtonDown || input.kind == Kind::ButtonUp) {
            out << (input.button == MouseButton::Left ? "Left" : "Right") << " at " << input.at.x << "," << input.at.y
                << (input.shift ? " +shift" : "");
        } else {
            out << (input.key == Key::Shift ? "Shift" : input.key == Key::Control ? "Control" : "0");
        }
        return out;
    }
};

// What one desktop genuinely does differently; the contract tests read it
// and adapt in the open rather than skip.
struct SceneTraits {
    // The platform cannot tell our own injected press from the user's hand,
    // so IsButtonDown reports it (X11, Windows). The fake can.
    bool injectedButtonsReadAsDown = false;
    // Siblings in Descendants: the newest first (X11 stacks a new child on
    // top and lists the top first) or in creation order (Windows puts a new
    // child at the bottom; the fake lists in creation order).
    bool siblingsNewestFirst = false;
    // A press of the physical left button reaches a window as the right
    // button once the user has swapped them (Windows, X11). Wine 8 delivers
    // injected presses unswapped.
    bool injectedPressesFollowTheSwap = true;
    // Every scene runs on a screen of this size.
    Size screen{1280, 1024};
};

class DesktopScene {
public:
    virtual ~DesktopScene() = default;

    virtual Desktop& desktop() = 0;
    virtual SceneTraits Traits() const = 0;

    // A new framed top-level window on top of the others and active. When
    // this returns the desktop lists it and the screen shows its colour;
    // kNoWindow when that did not happen.
    virtual WindowId AddWindow(const SceneWindow& window) = 0;
    // A child of `parent` at `area` (the parent's client coordinates)
    // filled with `colour`, shown when this returns.
    virtual WindowId AddChild(WindowId parent, Rect area, std::uint32_t colour, const std::string& className) = 0;
    // Minimises the window as its user would; returns once the desktop
    // describes it so.
    virtual void Minimise(WindowId window) = 0;
    // Destroys the window and its children; returns once they are gone.
    virtual void Destroy(WindowId window) = 0;
    // Swaps the buttons for left hands, or back, as the user's settings do.
    virtual void SwapButtons(bool swapped) = 0;
    // Every input event the window received since it was made, in order.
    virtual std::vector<ReceivedInput> Received(WindowId window) = 0;
};

using SceneFactory = std::unique_ptr<DesktopScene> (*)();

}  // namespace tovel::platform::testing
