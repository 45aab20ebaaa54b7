/*
 * Queues commands while the executor performs a list. ListEnded posts a flush, and Flush runs them
 * in order until another list starts.
 */
#include "ui_rules/command_gate.h"

namespace tovel::ui {

void CommandGate::Submit(int id) {
    if (executor_.Performing() || !waiting_.empty()) {
        waiting_.push_back(id);
        return;
    }
    run_(id);
}

void CommandGate::ListEnded() {
    if (!waiting_.empty()) post_();
}

void CommandGate::Flush() {
    while (!waiting_.empty() && !executor_.Performing()) {
        const int id = waiting_.front();
        waiting_.pop_front();
        run_(id);
    }
}

}  // namespace tovel::ui
