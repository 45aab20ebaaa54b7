// The X11 desktop's scene: a private Xvfb with openbox for each scene, and
// plain windows of a test client, each on its own connection.
// GoogleTest before Xlib, whose macros (None, Bool) would clash with it.
#include "desktop_contract.h"

#include <map>

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "platform/x11_desktop.h"
#include "x11_session.h"

namespace tovel::platform::testing {
namespace {

// Turns a raw X event from a test window's queue into the contract's ReceivedInput, or into
// nullopt for anything the contract does not record. Button records carry a filler key of Shift,
// and key records carry a filler Left button with no position.
std::optional<ReceivedInput> Translate(XEvent& event) {
    using Kind = ReceivedInput::Kind;
    switch (event.type) {
        case ButtonPress:
        case ButtonRelease: {
            // The event names the logical button, after the pointer mapping.
            const unsigned button = event.xbutton.button;
            // Middle and wheel buttons drop out here. So, once the mapping is swapped, a physical
            // left press arrives as Button3 and is recorded as Right.
            if (button != Button1 && button != Button3) return std::nullopt;
            return ReceivedInput{event.type == ButtonPress ? Kind::ButtonDown : Kind::ButtonUp,
                                 button == Button1 ? MouseButton::Left : MouseButton::Right, Key::Shift,
                                 {event.xbutton.x, event.xbutton.y}, (event.xbutton.state & ShiftMask) != 0};
        }
        case KeyPress:
        case KeyRelease: {
            // Index 0 is the unshifted symbol, so a key is named the same whatever modifiers are
            // held.
            const KeySym symbol = XLookupKeysym(&event.xkey, 0);
            Key key{};
            if (symbol == XK_Shift_L) key = Key::Shift;
            else if (symbol == XK_Control_L) key = Key::Control;
            else if (symbol == XK_0) key = Key::Digit0;
            else return std::nullopt;
            return ReceivedInput{event.type == KeyPress ? Kind::KeyDown : Kind::KeyUp, MouseButton::Left, key, {}, false};
        }
        default: return std::nullopt;
    }
}

class X11Scene final : public DesktopScene {
public:
    // When the session did not start, desktop_ stays null. MakeX11Scene then discards the scene,
    // which lets the other members dereference desktop_ without checking.
    X11Scene() {
        if (session_.Started()) desktop_ = X11Desktop::Open(session_.DisplayName().c_str());
    }

    bool Started() const { return desktop_ != nullptr; }
    std::string Error() const { return session_.Error(); }

    Desktop& desktop() override { return *desktop_; }

    SceneTraits Traits() const override {
        SceneTraits traits;
        traits.injectedButtonsReadAsDown = true;
        traits.siblingsNewestFirst = true;
        traits.injectedPressesFollowTheSwap = true;
        return traits;
    }

    // Returns kNoWindow if the window is not managed and painted in time, or cannot be brought to
    // the front. Otherwise the window is kept so that later children and input queries find its
    // connection.
    WindowId AddWindow(const SceneWindow& wanted) override {
        TestWindow::Options options;
        options.className = wanted.className;
        options.title = wanted.title;
        options.client = wanted.client;
        options.colour = wanted.colour;
        auto window = std::make_unique<TestWindow>(session_.DisplayName(), options);
        if (!window->Managed()) return kNoWindow;
        const WindowId id = window->id();
        // openbox gives a new window the focus; when it has not yet, ask.
        if (!Eventually([&] { return desktop_->ForegroundWindow() == id; }, std::chrono::seconds(2)) &&
            !desktop_->BringToFront(id))
            return kNoWindow;
        // The raw pointer is taken before the move below, which would leave window empty.
        owners_[id] = window.get();
        windows_[id] = std::move(window);
        return id;
    }

    // Children are registered in owners_ too, so a child can itself be a parent. The new child is
    // made on the same connection as its parent and is owned by the same TestWindow.
    WindowId AddChild(WindowId parent, Rect area, std::uint32_t colour, const std::string& className) override {
        const auto owner = owners_.find(parent);
        if (owner == owners_.end()) return kNoWindow;
        const Window child = owner->second->AddChild(area, colour, className, static_cast<Window>(parent));
        owners_[child] = owner->second;
        return child;
    }

    // Only top-level windows are iconified, and the manager minimises a window later. The wait for
    // the desktop to report it is bounded by Eventually's default timeout, which also ends the
    // wait for unknown ids.
    void Minimise(WindowId window) override {
        if (const auto it = windows_.find(window); it != windows_.end()) it->second->Iconify();
        Eventually([&] {
            const auto info = desktop_->Describe(window);
            return info && info->minimised;
        });
    }

    // The TestWindow object stays in windows_, so its connection stays open until the scene is
    // destroyed.
    void Destroy(WindowId window) override {
        if (const auto it = windows_.find(window); it != windows_.end()) it->second->Destroy();
    }

    // The pointer mapping is server-wide, so it is changed through the desktop's connection and
    // every test window sees it. For example, {1,2,3,…} becomes {3,2,1,…} when swapped, and false
    // restores 1 and 3.
    void SwapButtons(bool swapped) override {
        Display* display = desktop_->display();
        unsigned char map[256];
        const int count = XGetPointerMapping(display, map, sizeof map);
        if (count < 3) return;
        map[0] = swapped ? 3 : 1;
        map[2] = swapped ? 1 : 3;
        XSetPointerMapping(display, map, count);
    }

    // Drains everything queued and returns the whole history for the window, not just the new
    // events. Child ids are not in windows_ and give an empty list.
    std::vector<ReceivedInput> Received(WindowId window) override {
        const auto it = windows_.find(window);
        if (it == windows_.end()) return {};
        XEvent event;
        while (it->second->NextEvent(event)) {
            if (auto input = Translate(event)) received_[window].push_back(*input);
        }
        return received_[window];
    }

private:
    // Declared first, so the session is built before desktop_ and destroyed after it and the
    // windows, and their connections close before the server is stopped.
    X11Session session_;
    std::unique_ptr<X11Desktop> desktop_;
    std::map<WindowId, std::unique_ptr<TestWindow>> windows_;  // top-level windows
    // These pointers are borrowed from windows_.
    std::map<WindowId, TestWindow*> owners_;                   // every window: whose connection made it
    std::map<WindowId, std::vector<ReceivedInput>> received_;
};

std::unique_ptr<DesktopScene> MakeX11Scene() {
    auto scene = std::make_unique<X11Scene>();
    if (!scene->Started()) {
        // The failure is non-fatal and carries the start script's output.
        ADD_FAILURE() << "no X session: " << scene->Error();
        return nullptr;
    }
    return scene;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(X11, DesktopContract, ::testing::Values(&MakeX11Scene));

}  // namespace tovel::platform::testing
