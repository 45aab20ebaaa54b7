// The stall line judged on a real executor: it tells its observer of a press
// before it zeroes the counters that the press was decided on, so the line
// appears for the press that broke the stall and for no press after it.
#include <gtest/gtest.h>

#include <sstream>

#include "console_view.h"
#include "../input/input_fixture.h"

namespace {

using tovel::input::testing::ExecutorRig;
using tovel::tools::ConsoleView;

TEST(StallLine, PrintedForTheBreakingPressOnly) {
    struct Case {
        tovel::engine::ClickCounters counters;
        std::int32_t slot;
        const char* printed;
    };
    const Case cases[] = {
        {{3, 0}, 9, "action: button 9\nstall broken: button 9\naction: button 9\n"},
        {{0, 5}, 8, "action: button 8\nstall broken: button 8\naction: button 8\n"},
        {{2, 4}, 10, "action: button 10\naction: button 10\n"},
        {{3, 5}, 11, "action: button 11\naction: button 11\n"},
    };
    for (const auto& c : cases) {
        ExecutorRig rig;
        std::ostringstream out;
        ConsoleView view(out, false);
        rig.executor.SetObserver(view.ActionPrinter(rig.counters));
        rig.counters = c.counters;
        rig.Execute({c.slot});
        rig.Execute({c.slot});
        EXPECT_EQ(out.str(), c.printed) << "slot " << c.slot;
    }
}

}  // namespace
