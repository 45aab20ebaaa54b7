#pragma once

#include <chrono>
#include <thread>

namespace tovel::platform::testing {

// Polls `condition` until it holds or `deadline` has passed; true when it
// held. A window system acts when it gets the CPU: on a loaded machine that
// can take far longer than usual, so the deadline is generous and only
// bounds a failure.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace tovel::platform::testing
