#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;
using nlohmann::json;

// What the practice page answers to, as it hit-tests clicks: around the
// identifying icon of a dialog or the end screen, and around the table's
// anchor. A press anywhere in the rectangle counts.
Rect Around(Point c, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    return {c.x + l, c.y + t, c.x + r, c.y + b};
}

constexpr std::int32_t kCard = -1;  // a card of the hand, not a slot

// One screen of the script: the frame shown, what a press must hit there,
// and the frame the page shows after it. Dialogs and the end screen carry
// the centre of their icon as the page lays it out (page coordinates; the
// frame's truth has no anchor for them); the table's anchor comes from the
// truth.
struct Scene {
    const char* frame;
    std::int32_t slot;  // or kCard
    Point pageIcon;
    const char* next;
};

constexpr Point kGearCentre{157, 500};  // the clock and the picture corner cover it

const Scene kScript[] = {
    {"05-dialog-1", 1, {640, 110}, "06-dialog-2"},  // the close cross
    {"06-dialog-2", 2, kGearCentre, "07-dialog-4"},
    {"07-dialog-4", 4, kGearCentre, "04-table-draw"},
    {"04-table-draw", 11, {}, "09-table-buttons"},
    {"09-table-buttons", kCard, {}, "27-table-14-50"},
    {"27-table-14-50", kCard, {}, "12-end-won"},
    {"12-end-won", 7, {200, 150}, "01-lobby"},  // the sparkle
};

json Truth(const std::string& frame) {
    std::ifstream file(std::string(TOVEL_FIXTURE_DIR) + "/" + frame + ".json");
    return json::parse(file);
}

// The fake page: answers a press on the scene's target by showing the next
// frame once the button comes up, and notes everything else as a stray.
class ScriptedPage {
public:
    // `show` puts a frame on screen; `shiftWanted` says whether the engine's
    // point click is a Shift click.
    ScriptedPage(std::function<void(const std::string&)> show, std::function<bool()> shiftWanted, const Rect& window)
        : show_(std::move(show)), shiftWanted_(std::move(shiftWanted)), window_(window) {}

    void Enter(const std::string& frame) {
        truth_ = Truth(frame);
        frame_ = frame;
        reached.push_back(frame);
    }

    void See(const InputEvent& e, platform::FakeDesktop& desktop, platform::WindowId game) {
        if (e.kind == Kind::KeyDown && e.key == platform::Key::Shift) shift_ = true;
        if (e.kind == Kind::KeyUp && e.key == platform::Key::Shift) shift_ = false;
        if (e.kind != Kind::ButtonDown && e.kind != Kind::ButtonUp) return;
        const auto info = desktop.Describe(game);
        if (!info || !info->outer.Contains(e.position)) outside.push_back(e.position);
        if (e.kind == Kind::ButtonDown) {
            pressedHit_ = Hit({e.position.x - window_.left, e.position.y - window_.top});
            return;
        }
        if (!pressedHit_) return;
        pressedHit_ = false;
        const Scene* scene = Current();
        if (scene != nullptr) {
            const std::string next = scene->next;
            Enter(next);
            show_(next);
        }
    }

    std::vector<std::string> reached;
    std::vector<std::string> clicks;
    std::vector<std::string> strays;
    std::vector<Point> outside;

private:
    const Scene* Current() const {
        for (const Scene& s : kScript) {
            if (frame_ == s.frame) return &s;
        }
        return nullptr;
    }

    // Where the page lies in the window.
    Point Origin() const {
        return {truth_["window"]["pageOrigin"]["x"].get<int>(), truth_["window"]["pageOrigin"]["y"].get<int>()};
    }

    // Whether the press at window point p hits the scene's target.
    bool Hit(Point p) {
        const Scene* scene = Current();
        const Point origin = Origin();
        std::ostringstream what;
        what << frame_ << ": ";
        bool hit = false;
        if (scene != nullptr && scene->slot == kCard) {
            // The page reports each card by the centre of its corner index,
            // which is where the reader points the engine.
            for (const json& card : truth_["truth"]["hand"]) {
                const Point index{card["x"].get<int>() + origin.x, card["y"].get<int>() + origin.y};
                if (std::abs(p.x - index.x) <= 3 && std::abs(p.y - index.y) <= 3) {
                    what << "card " << card["rank"].get<std::string>() << (shift_ ? " with Shift" : "");
                    hit = true;
                }
            }
            if (shift_ != shiftWanted_()) {
                what << " (Shift " << (shift_ ? "held" : "not held") << " against the engine's wish)";
                hit = false;
            }
        } else if (scene != nullptr) {
            const Rect target = TargetRect(*scene);
            hit = target.Contains(p);
            what << "slot " << scene->slot;
        }
        if (!hit) {
            what << " missed at (" << p.x << "," << p.y << ")";
            strays.push_back(what.str());
        } else {
            clicks.push_back(what.str());
        }
        return hit;
    }

    Rect TargetRect(const Scene& scene) const {
        const Point icon{scene.pageIcon.x + Origin().x, scene.pageIcon.y + Origin().y};
        switch (scene.slot) {
            case 1: return Around(icon, -364, 145, -269, 171);
            case 2: return Around(icon, -83, 26, -19, 51);
            case 4: return Around(icon, 146, -23, 198, 3);
            case 7: return Around(icon, 107, 153, 188, 178);
            default: break;
        }
        const Point anchor{truth_["anchor"]["x"].get<int>(), truth_["anchor"]["y"].get<int>()};
        switch (scene.slot) {
            case 8: return Around(anchor, 192, -12, 246, 13);
            case 9: return Around(anchor, 271, -10, 340, 12);
            case 10: return Around(anchor, 366, -12, 417, 12);
            case 11: return Around(anchor, 154, -278, 209, -244);
            default: return {};
        }
    }

    std::function<void(const std::string&)> show_;
    std::function<bool()> shiftWanted_;
    Rect window_;
    json truth_;
    std::string frame_;
    bool shift_ = false;
    bool pressedHit_ = false;
};

using ScriptedGame = PlayFixture;

// Scan, decide, click and read again through a short game without a
// browser: three dialogs, the draw, two card clicks, the end screen.
TEST_F(ScriptedGame, PlaysThroughEveryScreen) {
    const engine::Engine& engine = assistant.Engine();
    ScriptedPage page([this](const std::string& frame) { Show(frame); },
                      [&engine] { return engine.ClickPoint() == engine.ShiftClickPoint(); }, kWindowRect);
    desktop.SetInputHook([&](const InputEvent& e, platform::FakeDesktop& d) { page.See(e, d, window); });
    Show(kScript[0].frame);
    page.Enter(kScript[0].frame);
    StartAndFindGame();
    Controller().OnAutoPlay();
    ASSERT_TRUE(RunUntil([&] { return shown == "01-lobby"; }, 120000))
        << "stuck on " << shown << " after " << ::testing::PrintToString(page.clicks);
    RunFor(10000);

    std::vector<std::string> expected;
    for (const Scene& s : kScript) expected.push_back(s.frame);
    expected.push_back("01-lobby");
    EXPECT_EQ(page.reached, expected);
    EXPECT_TRUE(page.strays.empty()) << ::testing::PrintToString(page.strays);
    EXPECT_TRUE(page.outside.empty()) << page.outside.size() << " presses outside the window";
    EXPECT_EQ(page.clicks.size(), std::size(kScript)) << ::testing::PrintToString(page.clicks);
    EXPECT_TRUE(State().autoPlayOn);
    EXPECT_EQ(Controller().GamesCount(), 1);
    EXPECT_EQ(Controller().WinsCount(), 1);
}

}  // namespace
}  // namespace tovel::play
