#pragma once

#include <cstddef>
#include <deque>
#include <functional>

#include "input/action_executor.h"

namespace tovel::ui {

// Menu and tray commands come from the window's event loop, and the
// executor's waits run that loop in the middle of an action list, so that
// AutoPlay can stop a turn. A command that opens something modal (options,
// About, the bug report) or ends the program must not start there, above
// all while Shift is held for a click. The gate runs a command at once when
// no list is being performed and otherwise keeps it, in order, until the
// list has ended; then it asks the event loop to come back for it.
class CommandGate {
public:
    using Runner = std::function<void(int id)>;
    // Asks the window's event loop to call Flush() once the current
    // handler has returned (a posted message, a zero timer).
    using Poster = std::function<void()>;

    CommandGate(const input::ActionExecutor& executor, Runner run, Poster post)
        : executor_(executor), run_(std::move(run)), post_(std::move(post)) {}

    void Submit(int id);
    // From the executor's list-end observer.
    void ListEnded();
    // Runs every kept command, unless a list is being performed again.
    void Flush();
    std::size_t Waiting() const { return waiting_.size(); }

private:
    const input::ActionExecutor& executor_;
    Runner run_;
    Poster post_;
    std::deque<int> waiting_;
};

}  // namespace tovel::ui
