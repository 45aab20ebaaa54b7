#include "ui_rules/command_gate.h"

#include <gtest/gtest.h>

#include <vector>

#include "input_fixture.h"
#include "ui_rules/menu_model.h"

namespace tovel::ui {
namespace {

using input::testing::ExecutorRig;
using Kind = platform::InputEvent::Kind;

// Whether Shift is down on the fake desktop now.
bool ShiftDown(const platform::FakeDesktop& desktop) {
    bool down = false;
    for (const auto& e : desktop.Events()) {
        if (e.kind == Kind::KeyDown) down = true;
        if (e.kind == Kind::KeyUp) down = false;
    }
    return down;
}

struct Ran {
    int id;
    bool shiftDown;
    bool performing;
};

// A menu command that arrives while the executor holds Shift for a click
// (inside the wait after Shift went down) waits until the list has ended;
// by then Shift is up.
TEST(CommandGate, ACommandDuringAShiftClickWaitsUntilTheListEndsAndShiftIsUp) {
    ExecutorRig rig;
    rig.target.shift = rig.target.click;  // a Shift click
    std::vector<Ran> ran;
    int posted = 0;
    CommandGate gate(
        rig.executor, [&](int id) { ran.push_back({id, ShiftDown(rig.desktop), rig.executor.Performing()}); },
        [&] { ++posted; });
    rig.executor.SetListEndObserver([&] { gate.ListEnded(); });
    bool submitted = false;
    rig.pump.onPump = [&] {
        if (submitted || !ShiftDown(rig.desktop)) return;
        submitted = true;
        gate.Submit(kIdProgramOptions);
        gate.Submit(kIdAbout);
    };

    EXPECT_EQ(rig.Execute({engine::kClickPointAction}), 1u);
    ASSERT_TRUE(submitted) << "the pump never ran with Shift down: " << rig.Timeline();
    EXPECT_TRUE(ran.empty()) << "nothing ran inside the list";
    EXPECT_EQ(gate.Waiting(), 2u);
    EXPECT_EQ(posted, 1) << "the list's end asked the loop to come back";

    gate.Flush();
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[0].id, kIdProgramOptions);
    EXPECT_EQ(ran[1].id, kIdAbout);
    for (const Ran& r : ran) {
        EXPECT_FALSE(r.shiftDown) << r.id;
        EXPECT_FALSE(r.performing) << r.id;
    }
    EXPECT_EQ(gate.Waiting(), 0u);
}

TEST(CommandGate, ACommandBetweenListsRunsAtOnce) {
    ExecutorRig rig;
    std::vector<int> ran;
    int posted = 0;
    CommandGate gate(rig.executor, [&](int id) { ran.push_back(id); }, [&] { ++posted; });
    rig.executor.SetListEndObserver([&] { gate.ListEnded(); });
    gate.Submit(kIdAbout);
    EXPECT_EQ(ran, std::vector<int>{kIdAbout});
    rig.Execute({9});
    EXPECT_EQ(posted, 0) << "nothing waited, nothing to come back for";
}

}  // namespace
}  // namespace tovel::ui
