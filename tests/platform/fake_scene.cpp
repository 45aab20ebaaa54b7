// The fake desktop's scene. The fake has no window manager and delivers no
// input; the scene plays both parts: each top-level window gets a frame
// painted around its client area, and an input hook hands the recorded
// events to the window a real desktop would give them to (buttons to the
// window under the cursor, keys to the foreground window).
#include <map>

#include "desktop_contract.h"
#include "platform/fake_desktop.h"

namespace tovel::platform::testing {
namespace {

// Frame widths as openbox's default theme draws them: a title bar above,
// a thin border on the other sides.
constexpr std::int32_t kFrameSide = 1;
constexpr std::int32_t kTitleBar = 20;
constexpr std::uint32_t kFrameColour = 0x3C4650;

MouseButton Other(MouseButton button) { return button == MouseButton::Left ? MouseButton::Right : MouseButton::Left; }

class FakeScene final : public DesktopScene {
public:
    FakeScene() {
        desktop_.SetInputHook([this](const InputEvent& event, FakeDesktop& desktop) { Deliver(event, desktop); });
    }

    Desktop& desktop() override { return desktop_; }

    SceneTraits Traits() const override {
        SceneTraits traits;
        traits.injectedButtonsReadAsDown = false;
        traits.siblingsNewestFirst = false;
        traits.injectedPressesFollowTheSwap = true;
        return traits;
    }

    WindowId AddWindow(const SceneWindow& wanted) override {
        FakeWindow window;
        window.className = wanted.className;
        window.title = wanted.title;
        window.client = wanted.client;
        window.outer = {wanted.client.left - kFrameSide, wanted.client.top - kTitleBar, wanted.client.right + kFrameSide,
                        wanted.client.bottom + kFrameSide};
        window.fill = kFrameColour;
        window.image = Framed(window.outer, wanted.client, wanted.colour);
        const WindowId id = desktop_.AddWindow(std::move(window));
        desktop_.SetForeground(id);
        received_[id];
        return id;
    }

    WindowId AddChild(WindowId parent, Rect area, std::uint32_t colour, const std::string& className) override {
        const auto info = desktop_.Describe(parent);
        if (!info) return kNoWindow;
        FakeWindow window;
        window.className = className;
        window.outer = {info->client.left + area.left, info->client.top + area.top, info->client.left + area.right,
                        info->client.top + area.bottom};
        window.fill = colour;
        window.parent = parent;
        return desktop_.AddWindow(std::move(window));
    }

    void Minimise(WindowId window) override {
        if (FakeWindow* w = desktop_.Window(window)) w->minimised = true;
    }

    void Destroy(WindowId window) override { desktop_.RemoveWindow(window); }

    void SwapButtons(bool swapped) override { desktop_.SetButtonsSwapped(swapped); }

    std::vector<ReceivedInput> Received(WindowId window) override { return received_[window]; }

private:
    // The client area in `colour` inside a frame, as one picture of the
    // whole outer rectangle.
    static Bitmap Framed(const Rect& outer, const Rect& client, std::uint32_t colour) {
        Bitmap image;
        image.width = outer.Width();
        image.height = outer.Height();
        image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), kFrameColour);
        for (std::int32_t y = client.top; y <= client.bottom; ++y) {
            for (std::int32_t x = client.left; x <= client.right; ++x)
                image.pixels[static_cast<std::size_t>(y - outer.top) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x - outer.left)] = colour;
        }
        return image;
    }

    void Deliver(const InputEvent& event, FakeDesktop& desktop) {
        using K = InputEvent::Kind;
        switch (event.kind) {
            case K::Move: return;
            case K::ButtonDown:
            case K::ButtonUp: {
                const WindowId target = desktop.TopLevelWindowAt(event.position);
                const auto info = desktop.Describe(target);
                if (!info) return;
                // The fake records the physical button; a window is told of
                // the logical one.
                const MouseButton logical = desktop.ButtonsSwapped() ? Other(event.button) : event.button;
                received_[target].push_back({event.kind == K::ButtonDown ? ReceivedInput::Kind::ButtonDown
                                                                         : ReceivedInput::Kind::ButtonUp,
                                             logical, Key::Shift,
                                             {event.position.x - info->client.left, event.position.y - info->client.top},
                                             shiftDown_});
                return;
            }
            case K::KeyDown:
            case K::KeyUp: {
                if (event.key == Key::Shift) shiftDown_ = event.kind == K::KeyDown;
                const WindowId target = desktop.ForegroundWindow();
                if (target == kNoWindow) return;
                received_[target].push_back({event.kind == K::KeyDown ? ReceivedInput::Kind::KeyDown
                                                                      : ReceivedInput::Kind::KeyUp,
                                             MouseButton::Left, event.key, {}, false});
                return;
            }
        }
    }

    FakeDesktop desktop_{Size{1280, 1024}};
    std::map<WindowId, std::vector<ReceivedInput>> received_;
    bool shiftDown_ = false;
};

std::unique_ptr<DesktopScene> MakeFakeScene() { return std::make_unique<FakeScene>(); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Fake, DesktopContract, ::testing::Values(&MakeFakeScene));

}  // namespace tovel::platform::testing
