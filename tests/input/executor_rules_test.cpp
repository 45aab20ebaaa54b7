#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "input_fixture.h"

namespace tovel::input {
namespace {

using namespace testing;

using ExecutorRules = ExecutorFixture;

// The checks made before anything is sent: any one failing means no input
// at all, no wait, and still the answer true.
TEST_F(ExecutorRules, NothingAtAllWhenACheckFails) {
    struct Case {
        const char* name;
        std::function<void(ExecutorRig&)> setUp;
        std::vector<std::int32_t> actions;
    };
    const Case cases[] = {
        {"primary button held", [](ExecutorRig& t) { t.desktop.SetPhysicalButton(platform::MouseButton::Left, true); },
         {9, 16}},
        {"swapped buttons, right one held",
         [](ExecutorRig& t) {
             t.desktop.SetButtonsSwapped(true);
             t.desktop.SetPhysicalButton(platform::MouseButton::Right, true);
         },
         {9, 16}},
        {"auto-play off", [](ExecutorRig& t) { t.state.autoPlayOn = false; }, {9, 16}},
        {"game area not known", [](ExecutorRig& t) { t.target.areaKnown = false; }, {9, 16}},
        {"game window not in front", [](ExecutorRig& t) { t.desktop.SetForeground(platform::kNoWindow); }, {9, 16}},
        {"continue button without AlwaysPlayAgain", [](ExecutorRig& t) { t.state.settings.alwaysPlayAgain = false; },
         {7, 9}},
        {"empty list", [](ExecutorRig&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExecutorRig t;
        c.setUp(t);
        engine::ActionList list;
        for (std::int32_t a : c.actions) list.push_back(a);
        EXPECT_EQ(t.executor.ExecuteActions(list), 0u) << "nothing performed";
        EXPECT_TRUE(t.desktop.Events().empty()) << t.Timeline();
        EXPECT_EQ(t.Elapsed(), 0u) << "no wait either";
    }
}

TEST_F(ExecutorRules, SecondaryButtonHeldDoesNotStopPlay) {
    desktop.SetPhysicalButton(platform::MouseButton::Right, true);
    Execute({9});
    EXPECT_EQ(Presses().size(), 2u) << Timeline();
}

TEST_F(ExecutorRules, PlayHintPressesTheContinueButtonWhateverAlwaysPlayAgainSays) {
    state.settings.alwaysPlayAgain = false;
    state.playHintMode = true;
    Execute({7});
    EXPECT_EQ(Presses().size(), 2u) << Timeline();
}

// The checks are made again before each action: a handler that runs in the
// pause between two actions can stop the list.
TEST_F(ExecutorRules, ChangeDuringThePauseStopsTheRest) {
    struct Case {
        const char* name;
        std::function<void(ExecutorRig&)> change;
    };
    const Case cases[] = {
        {"AutoPlay pressed", [](ExecutorRig& t) { t.state.autoPlayOn = false; }},
        {"user switched windows", [](ExecutorRig& t) { t.desktop.SetForeground(platform::kNoWindow); }},
        {"window closed", [](ExecutorRig& t) { t.desktop.RemoveWindow(t.window); }},
        {"game area lost", [](ExecutorRig& t) { t.target.areaKnown = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExecutorRig t;
        t.pump.onPump = [&] {
            if (!t.Presses().empty()) c.change(t);
        };
        t.Execute({9, 10});
        const auto presses = t.Presses();
        ASSERT_EQ(presses.size(), 2u) << t.Timeline();
        EXPECT_TRUE(kMiddleSlot.Contains(InWindow(presses[0])));
        EXPECT_EQ(t.desktop.Events().back().kind, Kind::Move) << "only the cursor's way back follows";
    }
}

TEST_F(ExecutorRules, SwappedButtonsClickWithTheRightButton) {
    desktop.SetButtonsSwapped(true);
    Execute({9, 16});
    const auto presses = Presses();
    ASSERT_EQ(presses.size(), 4u) << Timeline();
    for (const InputEvent& e : presses) EXPECT_EQ(e.button, platform::MouseButton::Right);
}

// The reader still holds the handle of a window that closed after the
// decision: nothing is clicked, and Shift still goes down and up.
TEST_F(ExecutorRules, WindowGoneSinceTheDecisionGetsNoClick) {
    struct Case {
        std::int32_t action;
        Point shift;
        std::vector<Kind> expected;
    };
    for (const Case& c : {Case{9, kNoPoint, {}}, Case{16, kNoPoint, {}},
                          Case{16, {300, 200}, {Kind::KeyDown, Kind::KeyUp}}}) {
        ExecutorRig t;
        t.target.foreground = true;  // as last seen
        t.target.shift = c.shift;
        t.desktop.RemoveWindow(t.window);
        EXPECT_EQ(t.Execute({c.action}), 0u) << "no action reached the game";
        std::vector<Kind> kinds;
        for (const InputEvent& e : t.desktop.Events()) kinds.push_back(e.kind);
        EXPECT_EQ(kinds, c.expected) << c.action << ": " << t.Timeline();
    }
}

// The box of a point click must keep 3 pixels inside the 800 × 600 window
// (0..800 counts as inside); a button's rectangle must have both corners in.
TEST_F(ExecutorRules, TargetsOutsideTheWindowAreSkipped) {
    struct PointCase {
        Point p;
        bool clicked;
    };
    for (const PointCase& c : {PointCase{{3, 3}, true}, PointCase{{797, 597}, true}, PointCase{{2, 300}, false},
                               PointCase{{798, 300}, false}, PointCase{{400, 2}, false}, PointCase{{400, 598}, false},
                               PointCase{{0, 0}, false}, PointCase{{-1, -1}, false}, PointCase{{-5, 300}, false}}) {
        ExecutorRig t;
        t.target.click = c.p;
        t.Execute({16});
        EXPECT_EQ(t.Presses().size(), c.clicked ? 2u : 0u) << c.p.x << "," << c.p.y << ": " << t.Timeline();
    }
    struct RectCase {
        Rect r;
        bool clicked;
    };
    for (const RectCase& c : {RectCase{{0, 0, 800, 600}, true}, RectCase{{-1, 0, 10, 10}, false},
                              RectCase{{790, 590, 801, 600}, false}, RectCase{{10, 595, 20, 601}, false}}) {
        ExecutorRig t;
        t.target.slots[9] = c.r;
        t.Execute({9});
        EXPECT_EQ(t.Presses().size(), c.clicked ? 2u : 0u) << c.r.left << "," << c.r.top << ": " << t.Timeline();
    }
}

TEST_F(ExecutorRules, RepeatedClicksCountByHorizontalDistanceOnly) {
    struct Click {
        Point p;
        std::int32_t repeatsAfter;
    };
    // The first click is far from (-1, -1); y is never compared.
    for (const Click& c : {Click{{200, 100}, 0}, Click{{205, 400}, 1}, Click{{212, 250}, 2}, Click{{221, 250}, 2},
                           Click{{213, 50}, 3}}) {
        target.click = c.p;
        Execute({16});
        EXPECT_EQ(counters.repeatClickCount, c.repeatsAfter) << c.p.x;
        EXPECT_EQ(executor.LastClickPoint(), c.p);
    }
    EXPECT_EQ(counters.cardClickCount, 0) << "no Shift, no card click counted";
}

TEST_F(ExecutorRules, ShiftClicksCountEvenWhenTheClickIsSkipped) {
    for (Point p : {Point{300, 200}, Point{2, 10}, Point{8, 200}}) {
        target.click = p;
        target.shift = p;
        Execute({16});
    }
    EXPECT_EQ(counters.cardClickCount, 3);
    EXPECT_EQ(counters.repeatClickCount, 0) << "(2, 10) was no click made: (8, 200) is compared with (300, 200)";
    EXPECT_EQ(executor.LastClickPoint(), (Point{8, 200}));
}

TEST_F(ExecutorRules, PlayHintCountsNothing) {
    state.playHintMode = true;
    target.click = {300, 200};
    target.shift = {300, 200};
    Execute({16});
    Execute({16});
    EXPECT_EQ(counters.cardClickCount, 0);
    EXPECT_EQ(counters.repeatClickCount, 0);
    EXPECT_EQ(Presses().size(), 4u);
}

// Meld, middle, discard and stock start the counting afresh, also when
// their rectangle could not be clicked; other buttons leave it.
TEST_F(ExecutorRules, TableButtonsResetTheCounters) {
    for (std::int32_t slot = 0; slot < 16; ++slot) {
        for (bool reachable : {true, false}) {
            ExecutorRig t;
            t.target.slots[static_cast<std::size_t>(slot)] = reachable ? Rect{500, 300, 540, 320} : Rect{-20, 0, 5, 5};
            t.counters = {3, 5};
            t.Execute({slot});
            const bool resets = slot >= 8 && slot <= 11;
            EXPECT_EQ(t.counters.cardClickCount, resets ? 0 : 3) << slot << (reachable ? "" : " unreachable");
            EXPECT_EQ(t.counters.repeatClickCount, resets ? 0 : 5) << slot << (reachable ? "" : " unreachable");
            EXPECT_EQ(t.Elapsed() >= 1000, slot == 8 || slot == 11) << slot << ": the extra second";
        }
    }
}

// A program ending from inside an event that runs in the wait after Shift
// went down releases it at once, and only once.
TEST_F(ExecutorRules, HeldShiftIsReleasedOnDemandOnlyOnce) {
    target.shift = kCard;
    pump.onPump = [this] {
        if (desktop.Events().size() == 1) executor.ReleaseHeldInput();
    };
    Execute({16});
    executor.ReleaseHeldInput();
    std::vector<Kind> kinds;
    for (const InputEvent& e : desktop.Events()) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::KeyDown, Kind::KeyUp, Kind::Move, Kind::ButtonDown, Kind::ButtonUp,
                                        Kind::Move}))
        << Timeline();
}

TEST_F(ExecutorRules, ObserverHearsOfClicksMadeOnly) {
    std::vector<PerformedAction> heard;
    executor.SetObserver([&](const PerformedAction& a) { heard.push_back(a); });
    target.shift = {300, 200};
    target.slots[10] = {-20, 0, 5, 5};
    Execute({9});
    Execute({16});
    Execute({10});
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].code, 9);
    EXPECT_EQ(heard[1].code, 16);
    EXPECT_EQ(heard[1].point, (Point{300, 200}));
    EXPECT_TRUE(heard[1].withShift);
}

// A press the click itself refuses (another window over the target) was not
// made, so nobody hears of it; the point the cover leaves free still is.
TEST_F(ExecutorRules, ObserverHearsNothingOfAPressRefusedUnderACover) {
    std::vector<PerformedAction> heard;
    executor.SetObserver([&](const PerformedAction& a) { heard.push_back(a); });
    // Over the discard button, a little wider: screen = window + (100, 50).
    platform::FakeWindow cover;
    cover.className = "xmessage";
    cover.outer = {kDiscardSlot.left + 95, kDiscardSlot.top + 45, kDiscardSlot.right + 105, kDiscardSlot.bottom + 55};
    desktop.AddWindow(cover);
    Execute({10});
    EXPECT_TRUE(Presses().empty()) << Timeline();
    EXPECT_TRUE(heard.empty()) << "heard of a press on the cover: code " << heard.at(0).code;
    Execute({9});
    ASSERT_EQ(heard.size(), 1u) << Timeline();
    EXPECT_EQ(heard[0].code, 9);
}

}  // namespace
}  // namespace tovel::input
