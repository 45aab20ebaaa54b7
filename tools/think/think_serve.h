#pragma once

#include <iosfwd>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "think_request.h"

namespace tovel::tools {

// One engine kept across many readings, as the program keeps it across its
// scans, so that what the stronger play remembers within a hand works here
// as it does there. Each reading is answered as the play cycle would act on
// it: the first decision's action, or, when that decision started the
// search, the click it found, or else the decision once the settle time has
// passed. The clock is virtual and moves only between decisions.
class ThinkServer {
public:
    ThinkServer();
    nlohmann::ordered_json Answer(const ThinkRequest& request);

private:
    engine::TableReading reading_;
    engine::ClickCounters counters_;
    engine::ManualEngineClock clock_{1000, 0};
    engine::SilentAlerts alerts_;
    engine::Engine engine_;
};

// Reads one JSON reading per line from `in` and writes one JSON answer per
// line to `out` (a bad line is answered with {"error": ...}), until the end
// of the input. Returns the process exit code.
int ServeThinking(std::istream& in, std::ostream& out);

}  // namespace tovel::tools
