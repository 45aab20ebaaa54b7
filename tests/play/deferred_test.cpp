#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;

// Decisions that wait for the engine's worker: the step that starts it
// returns, a 20 ms poll waits for the result, and only the point click at
// the engine's target follows. Without AlwaysHint, so that the first
// decision is the play step's own.
class Deferred : public PlayFixture {
protected:
    struct Performed {
        std::uint32_t tick;
        input::PerformedAction action;
    };

    Deferred() {
        State().settings.alwaysHint = false;
        assistant.Executor().SetObserver([this](const input::PerformedAction& a) { performed.push_back({Now(), a}); });
    }
    void FindAndWait(const std::string& frame) {
        Show(frame);
        StartAndFindGame();
        RunFor(1000);
    }
    bool Acted() const { return !performed.empty(); }

    std::vector<Performed> performed;
};

// On the table with buttons offered, the engine wants a card: the first
// action is that point click, 20 ms after the step, and no button before it.
TEST_F(Deferred, FirstActionIsThePointClickAtTheTarget) {
    FindAndWait("09-table-buttons");
    const std::uint32_t on = Now();
    Controller().OnAutoPlay();
    ASSERT_TRUE(RunUntil([this] { return Acted(); }, 5000));
    const Point target = assistant.Engine().ClickPoint();
    ASSERT_TRUE(IsValidPoint(target));
    EXPECT_EQ(performed[0].action.code, engine::kClickPointAction);
    EXPECT_EQ(performed[0].action.point, target);
    const auto presses = Presses();
    ASSERT_EQ(presses.size(), 2u);
    const Point pressed{presses[0].position.x - kWindowRect.left, presses[0].position.y - kWindowRect.top};
    EXPECT_TRUE((Rect{target.x - 3, target.y - 3, target.x + 2, target.y + 2}.Contains(pressed)));
    EXPECT_EQ(presses[0].tick, on + 500 + 20 + 150) << "the poll 20 ms after the step, then the click's own 150 ms";
}

// The engine finds no card to click in the draw phase: nothing is done at
// the poll, and a later step presses the stock once 250 ms have passed.
TEST_F(Deferred, NoTargetMeansNoActionUntilTheButtonRule) {
    FindAndWait("04-table-draw");
    const std::uint32_t on = Now();
    Controller().OnAutoPlay();
    ASSERT_TRUE(RunUntil([this] { return Acted(); }, 5000));
    EXPECT_EQ(performed[0].action.code, 11);
    ASSERT_FALSE(Presses().empty());
    EXPECT_EQ(Presses()[0].tick - on, 500u + 20u + 602u + 150u)
        << "the step after the one that thought, counted from the poll, then the click's own 150 ms";
    EXPECT_TRUE(Controller().ReadyForMove());
}

// While the worker runs, the steps neither read nor decide, and the hint
// buttons wait; if the user stops auto-play meanwhile, the late result is
// not acted on.
TEST_F(Deferred, WhileTheEngineThinksNothingElseStarts) {
    FindAndWait("09-table-buttons");
    holdWorker = true;
    const std::uint32_t on = Now();
    Controller().OnAutoPlay();
    RunFor(3000);
    EXPECT_EQ(ReadingTicksAfter(on).size(), 1u) << "only the step that started the worker read the table";
    EXPECT_FALSE(Controller().ReadyForMove());
    EXPECT_EQ(view.Last(SkinField::kStatus), "Thinking...");
    EXPECT_TRUE(timers.IsArmed(TimerId::kPlayWait));

    Controller().OnAutoPlay();
    Controller().OnShowHint();
    Controller().OnPlayHint();
    EXPECT_FALSE(State().autoPlayOn);
    EXPECT_TRUE(view.hints.empty()) << "Show Hint waits for the pending decision";

    holdWorker = false;
    RunFor(100);
    EXPECT_TRUE(Controller().ReadyForMove());
    EXPECT_FALSE(timers.IsArmed(TimerId::kPlayWait));
    EXPECT_FALSE(timers.IsArmed(TimerId::kAutoPlay));
    EXPECT_TRUE(Presses().empty());
    EXPECT_FALSE(Acted());
}

TEST_F(Deferred, PlayHintEndsWithThePointClick) {
    FindAndWait("09-table-buttons");
    Controller().OnPlayHint();
    ASSERT_TRUE(RunUntil([this] { return !State().autoPlayOn; }, 5000));
    ASSERT_EQ(performed.size(), 1u);
    EXPECT_EQ(performed[0].action.code, engine::kClickPointAction);
}

// Show Hint: a deferred result is shown as the point action once the worker
// is done; no valid point, no hint.
TEST_F(Deferred, ShowHintShowsTheDeferredPoint) {
    struct Case {
        const char* frame;
        bool hinted;
    };
    for (const Case& c : {Case{"09-table-buttons", true}, Case{"04-table-draw", false}}) {
        SCOPED_TRACE(c.frame);
        view.hints.clear();
        Show(c.frame);
        if (!timers.IsArmed(TimerId::kMonitor)) Start();
        ASSERT_TRUE(RunUntil(
            [this] { return assistant.Screen().IsGameAreaKnown() && assistant.Screen().ScreenNumber() == 5; }, 5000));
        RunFor(1000);
        const std::uint32_t pressed = Now();
        Controller().OnShowHint();
        EXPECT_TRUE(view.hints.empty()) << "nothing to show before the worker is done";
        RunFor(100);
        if (c.hinted) {
            ASSERT_EQ(view.hints.size(), 1u);
            EXPECT_EQ(view.hints[0].actions, engine::ActionList(engine::kClickPointAction));
            EXPECT_EQ(view.hints[0].tick, pressed + 20);
        } else {
            EXPECT_TRUE(view.hints.empty());
        }
    }
}

TEST_F(Deferred, ShowHintIgnoredWhileAutoPlayRuns) {
    FindAndWait("01-lobby");
    Controller().OnAutoPlay();
    Controller().OnShowHint();
    RunFor(200);
    EXPECT_TRUE(view.hints.empty());
}

}  // namespace
}  // namespace tovel::play
