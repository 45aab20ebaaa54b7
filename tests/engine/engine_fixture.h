#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "hand_builder.h"

namespace tovel::engine::testing {

class RecordingAlerts final : public EngineAlerts {
public:
    void ShowAlert(std::string_view text, std::string_view caption) override {
        shown.push_back(std::string(caption) + ": " + std::string(text));
    }
    std::vector<std::string> shown;
};

// An engine over a reading the test edits, on a clock that moves only when told.
class EngineFixture : public ::testing::Test {
protected:
    void WaitForWorker() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine.Thinking()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "worker never finished";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // One full decision cycle as the play cycle runs it: decide, let the
    // worker finish, let the settle time pass, decide again.
    ActionList DecideSettled(const StatusLine& status) {
        engine.Decide(status);
        WaitForWorker();
        clock.Advance(250);
        return engine.Decide(status);
    }

    TableReading reading;
    ClickCounters counters;
    ManualEngineClock clock{5000, 1700000000};
    RecordingAlerts alerts;
    Engine engine{reading, counters, clock, alerts};
};

}  // namespace tovel::engine::testing
