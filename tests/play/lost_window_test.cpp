#include <gtest/gtest.h>

#include "play_fixture.h"

namespace tovel::play {
namespace {

using namespace testing;

// The user stops auto-play and closes the browser while the executor waits
// after pressing the stock; the heartbeat, which reads again once auto-play
// is off, loses the window; the browser is opened again just before the
// wait ends, showing a game screen. The step that was running must not take
// the lost window for a reason to toggle auto-play back on. Which search
// region the reader tries next decides which screen it would find at once,
// so the case runs with screens found in different regions.
class WindowLostWhileStopping : public PlayFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowLostWhileStopping, AutoPlayStaysOff) {
    Show("04-table-draw");
    StartAndFindGame();
    RunFor(1000);
    int moves = 0;
    desktop.SetInputHook([&](const InputEvent& e, platform::FakeDesktop&) {
        if (e.kind != Kind::Move || ++moves != 3) return;  // the lift, the click's move, then the way back
        timers.Post(e.tick + 100, [this] {
            Controller().OnAutoPlay();
            desktop.RemoveWindow(window);
        });
        timers.Post(e.tick + 1000, [this] {
            window = OpenWindow(kWindowRect);
            Show(GetParam());
        });
    });
    Controller().OnAutoPlay();
    RunFor(5000);
    EXPECT_FALSE(State().autoPlayOn);
    ASSERT_EQ(view.autoPlayShown.size(), 2u) << "switched on once, off once, never on again";
    EXPECT_FALSE(view.autoPlayShown[1].on);
    EXPECT_EQ(Presses().size(), 2u) << "only the stock was pressed";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowLostWhileStopping,
                         ::testing::Values("12-end-won", "05-dialog-1", "04-table-draw", "07-dialog-4"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name) {
                                 if (ch == '-') ch = '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace tovel::play
