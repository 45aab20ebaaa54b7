#include <gtest/gtest.h>

#include <algorithm>

#include <cctype>
#include <vector>

#include "input_fixture.h"

namespace tovel::input {
namespace {

using namespace testing;

// One input event as expected: its kind and how long after the previous
// event it comes (a range, since the hold varies by 0 to 7 ms).
struct Expected {
    Kind kind;
    std::uint32_t minGap;
    std::uint32_t maxGap;
};

// Move, 150 ms, press, 50 to 57 ms, release, 100 ms, cursor back.
std::vector<Expected> Click(std::uint32_t gapBefore) {
    return {{Kind::Move, gapBefore, gapBefore},
            {Kind::ButtonDown, 150, 150},
            {Kind::ButtonUp, 50, 57},
            {Kind::Move, 100, 100}};
}

std::vector<Expected> Then(std::vector<Expected> a, const std::vector<Expected>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr Rect kCardBox{297, 197, 302, 202};  // where the press of a point click lands

struct TimelineCase {
    const char* name;
    std::vector<std::int32_t> actions;
    std::int32_t playSpeed;
    Point shiftPoint;  // the click point is kCard unless the case says (2, 10)
    Point clickPoint;
    std::vector<Expected> events;
    std::uint32_t tail;  // from the last event until the executor returns
};

void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

std::vector<TimelineCase> Cases() {
    const Expected shiftDown{Kind::KeyDown, 0, 0};
    const Expected shiftUpNow{Kind::KeyUp, 0, 0};
    return {
        {"shift click", {16}, 2, kCard, kCard, Then(Then({shiftDown}, Click(50)), {shiftUpNow}), 500},
        {"point click without shift", {16}, 2, kNoPoint, kCard, Click(0), 0},
        {"meld button waits a second more", {8}, 2, kNoPoint, kCard, Click(0), 1000},
        {"middle button", {9}, 2, kNoPoint, kCard, Click(0), 0},
        {"discard button", {10}, 2, kNoPoint, kCard, Click(0), 0},
        {"stock waits a second more", {11}, 2, kNoPoint, kCard, Click(0), 1000},
        {"dialog button", {1}, 2, kNoPoint, kCard, Click(0), 0},
        {"continue button", {7}, 2, kNoPoint, kCard, Click(0), 0},
        {"two buttons at speed 2", {9, 10}, 2, kNoPoint, kCard, Then(Click(0), Click(602)), 0},
        {"stock then meld at speed 1", {11, 8}, 1, kNoPoint, kCard, Then(Click(0), Click(1000 + 301)), 1000},
        {"two shift clicks at speed 10",
         {16, 16},
         10,
         kCard,
         kCard,
         Then(Then(Then({shiftDown}, Click(50)), {shiftUpNow, {Kind::KeyDown, 500 + 3010, 500 + 3010}}),
              Then(Click(50), {shiftUpNow})),
         500},
        {"shift click too near the edge: Shift only",
         {16},
         2,
         {2, 10},
         {2, 10},
         {shiftDown, {Kind::KeyUp, 50, 50}},
         500},
    };
}

class ExecutorTimeline : public ExecutorFixture, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(ExecutorTimeline, EventsComeInOrderWithTheirWaits) {
    const TimelineCase& c = GetParam();
    target.click = c.clickPoint;
    target.shift = c.shiftPoint;
    state.settings.playSpeed = c.playSpeed;
    engine::ActionList list;
    for (std::int32_t a : c.actions) list.push_back(a);

    const std::size_t performed = executor.ExecuteActions(list);

    const auto& events = desktop.Events();
    // Every press made counts as one action performed.
    EXPECT_EQ(performed, static_cast<std::size_t>(std::count_if(c.events.begin(), c.events.end(), [](const Expected& e) {
                  return e.kind == Kind::ButtonDown;
              })));
    ASSERT_EQ(events.size(), c.events.size()) << Timeline();
    std::uint32_t previous = kStartTick;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, c.events[i].kind) << "event " << i << ": " << Timeline();
        const std::uint32_t gap = events[i].tick - previous;
        EXPECT_GE(gap, c.events[i].minGap) << "event " << i << ": " << Timeline();
        EXPECT_LE(gap, c.events[i].maxGap) << "event " << i << ": " << Timeline();
        previous = events[i].tick;
    }
    EXPECT_EQ(desktop.TickCount() - previous, c.tail) << Timeline();
}

INSTANTIATE_TEST_SUITE_P(Cases, ExecutorTimeline, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// Where the cursor goes: into the target (the 7 × 7 box of a point click
// less its right and bottom edges, a slot rectangle less its own), pressed
// where it moved, then back where the user had it.
TEST_F(ExecutorFixture, EveryClickLandsInItsTargetAndTheCursorComesBack) {
    struct Case {
        std::int32_t action;
        Rect area;
    };
    for (int round = 0; round < 30; ++round) {
        for (const Case& c : {Case{16, kCardBox}, Case{8, {492, 488, 545, 512}}, Case{11, {454, 222, 508, 255}},
                              Case{1, {100, 400, 194, 425}}}) {
            desktop.ClearEvents();
            Execute({c.action});
            const auto& e = desktop.Events();
            ASSERT_EQ(e.size(), 4u) << Timeline();
            const Point inWindow = InWindow(e[0]);
            EXPECT_TRUE(c.area.Contains(inWindow)) << c.action << ": " << inWindow.x << "," << inWindow.y;
            EXPECT_EQ(e[1].position, e[0].position);
            EXPECT_EQ(e[2].position, e[0].position);
            EXPECT_EQ(e[3].position, kRestPoint);
        }
    }
}

}  // namespace
}  // namespace tovel::input
