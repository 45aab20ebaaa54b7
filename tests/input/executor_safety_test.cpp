#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "input_fixture.h"

namespace tovel::input {
namespace {

using namespace testing;

// Draws for a hostile session: windows that move, shrink, close and come
// back, points near and past every edge, rectangles of any shape.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : random_(seed) {}
    std::int32_t Below(std::int32_t n) { return (random_.Next() * 32768 + random_.Next()) % n; }
    std::int32_t Between(std::int32_t low, std::int32_t high) { return low + Below(high - low + 1); }
    bool OneIn(std::int32_t n) { return Below(n) == 0; }

    // Mostly on the screen, sometimes across or past its edges.
    Rect WindowRect() {
        if (OneIn(4)) {
            const std::int32_t left = Between(-900, 1500);
            const std::int32_t top = Between(-700, 1200);
            return {left, top, left + Between(0, 1000), top + Between(0, 800)};
        }
        const std::int32_t left = Between(0, 600);
        const std::int32_t top = Between(0, 400);
        return {left, top, left + Between(200, 679), top + Between(150, 623)};
    }
    // Near an edge of 0..size, or anywhere, or one of the special points.
    std::int32_t Coordinate(std::int32_t size) {
        switch (Below(8)) {
            case 0: return Between(-4, 4);
            case 1: return size + Between(-4, 4);
            case 2: return Between(-40000, 40000);
            default: return Between(0, size);
        }
    }
    Point ClickPoint(Size window) {
        switch (Below(8)) {
            case 0: return {0, 0};
            case 1: return kNoPoint;
            default: return {Coordinate(window.width), Coordinate(window.height)};
        }
    }
    Rect SlotRect(Size window) {
        const std::int32_t left = Coordinate(window.width);
        const std::int32_t top = Coordinate(window.height);
        return {left, top, left + Between(-10, 120), top + Between(-10, 60)};
    }

private:
    engine::SeededRandom random_;
};

// Watches every input event: a press or release must be inside the game
// window's outer rectangle as it is at that moment; Shift and the buttons
// must be up whenever the executor has returned.
class Watch {
public:
    void See(const InputEvent& e, platform::FakeDesktop& desktop, platform::WindowId game) {
        if (e.kind == Kind::KeyDown) shiftDown_ = true;
        if (e.kind == Kind::KeyUp) shiftDown_ = false;
        if (e.kind == Kind::ButtonDown) {
            ++buttonsDown_;
            ++downs_;
        }
        if (e.kind == Kind::ButtonUp) --buttonsDown_;
        if (e.kind != Kind::ButtonDown && e.kind != Kind::ButtonUp) return;
        ++presses_;
        const auto info = desktop.Describe(game);
        if (!info || !info->outer.Contains(e.position)) {
            std::ostringstream why;
            why << "press at (" << e.position.x << "," << e.position.y << ") ";
            if (info) {
                why << "outside window (" << info->outer.left << "," << info->outer.top << ")-(" << info->outer.right
                    << "," << info->outer.bottom << ")";
            } else {
                why << "after the window closed";
            }
            violations_.push_back(why.str());
        }
    }
    bool ShiftDown() const { return shiftDown_; }
    int ButtonsDown() const { return buttonsDown_; }
    int Presses() const { return presses_; }
    // Presses begun: each action performed makes exactly one.
    int Downs() const { return downs_; }
    const std::vector<std::string>& Violations() const { return violations_; }

private:
    bool shiftDown_ = false;
    int buttonsDown_ = 0;
    int presses_ = 0;
    int downs_ = 0;
    std::vector<std::string> violations_;
};

// The user opens the game again; the reader finds the new window.
void Reopen(ExecutorRig& rig, Dice& dice) {
    if (rig.desktop.Describe(rig.target.window)) return;
    platform::FakeWindow w;
    w.className = "Chromium";
    w.title = "Canasta";
    w.outer = dice.WindowRect();
    rig.target.window = rig.desktop.AddWindow(w);
    rig.desktop.SetForeground(rig.target.window);
}

// Changes the scene as a user, a browser or a window manager might, at any
// moment but while a button is down (a window dragged under a held button
// would take the release with it; the release must still be sent).
void Disturb(ExecutorRig& rig, Dice& dice) {
    platform::FakeDesktop& desktop = rig.desktop;
    switch (dice.Below(8)) {
        case 0:
        case 1:
            if (auto* w = desktop.Window(rig.target.window)) w->outer = dice.WindowRect();
            break;
        case 2:
            if (auto* w = desktop.Window(rig.target.window)) w->outer.right = w->outer.left + dice.Between(0, 40);
            break;
        case 3:
            desktop.RemoveWindow(rig.target.window);
            break;
        case 4:
            Reopen(rig, dice);
            break;
        case 5:
            desktop.SetForeground(platform::kNoWindow);
            break;
        default:
            desktop.SetForeground(rig.target.window);
            break;
    }
}

Size WindowSize(ExecutorRig& rig) {
    const auto info = rig.desktop.Describe(rig.target.window);
    return info ? Size{info->outer.Width(), info->outer.Height()} : Size{800, 600};
}

// A new decision on a scene the reader has just seen: mostly the game is
// there and in front.
void DrawDecision(ExecutorRig& rig, Dice& dice, engine::ActionList& list) {
    if (!dice.OneIn(4)) {
        Reopen(rig, dice);
        rig.desktop.SetForeground(rig.target.window);
    }
    const Size size = WindowSize(rig);
    for (std::size_t k = 0; k < rig.target.slots.size(); ++k) rig.target.slots[k] = dice.SlotRect(size);
    rig.target.click = dice.ClickPoint(size);
    rig.target.shift = dice.OneIn(2) ? rig.target.click : dice.ClickPoint(size);
    rig.target.areaKnown = !dice.OneIn(20);
    rig.target.foreground.reset();
    if (dice.OneIn(4)) rig.target.foreground = true;  // the reader's stale view
    rig.state.autoPlayOn = !dice.OneIn(10);
    rig.state.playHintMode = dice.OneIn(5);
    rig.state.settings.alwaysPlayAgain = dice.OneIn(2);
    rig.state.settings.playSpeed = dice.Between(1, 10);
    rig.desktop.SetButtonsSwapped(dice.OneIn(3));
    rig.desktop.SetPhysicalButton(platform::MouseButton::Left, dice.OneIn(30));
    const std::int32_t count = dice.Between(1, 4);
    for (std::int32_t i = 0; i < count; ++i) list.push_back(dice.OneIn(12) ? dice.Between(-2, 20) : dice.Between(0, 16));
}

TEST(ExecutorSafety, PressesStayInTheGameWindowAndShiftIsNeverLeftDown) {
    int totalPresses = 0;
    for (std::uint32_t session = 1; session <= 12; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        ExecutorRig rig;
        Dice dice(session * 7919u);
        rig.random.Seed(session);
        Watch watch;
        bool buttonHeld = false;
        rig.desktop.SetInputHook([&](const InputEvent& e, platform::FakeDesktop& desktop) {
            watch.See(e, desktop, rig.target.window);
            if (e.kind == Kind::ButtonDown) buttonHeld = true;
            if (e.kind == Kind::ButtonUp) buttonHeld = false;
            if (!buttonHeld && dice.OneIn(6)) Disturb(rig, dice);
        });
        // Handlers running inside the waits: rarely, since waits pump every millisecond.
        rig.pump.onPump = [&] {
            if (dice.OneIn(2500)) Disturb(rig, dice);
            if (dice.OneIn(20000)) rig.state.autoPlayOn = false;
        };
        for (int decision = 0; decision < 60; ++decision) {
            engine::ActionList list;
            DrawDecision(rig, dice, list);
            const int downsBefore = watch.Downs();
            const std::size_t performed = rig.executor.ExecuteActions(list);
            EXPECT_EQ(performed, static_cast<std::size_t>(watch.Downs() - downsBefore)) << "decision " << decision;
            ASSERT_FALSE(watch.ShiftDown()) << "Shift left down after decision " << decision;
            ASSERT_EQ(watch.ButtonsDown(), 0) << "a button left down after decision " << decision;
        }
        for (const std::string& v : watch.Violations()) ADD_FAILURE() << v;
        totalPresses += watch.Presses();
    }
    EXPECT_GT(totalPresses, 200) << "the sessions must actually click";
}

}  // namespace
}  // namespace tovel::input
