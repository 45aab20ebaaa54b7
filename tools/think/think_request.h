#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/table_reading.h"

namespace tovel::tools {

// One table reading as tovel-think takes it from standard input.
struct ThinkRequest {
    engine::TableReading reading;
    engine::ClickCounters counters;
    bool naturalCanastaSetting = false;
    std::optional<std::uint32_t> seed;  // stands in for the clock's seconds
};

struct RequestError {
    std::string message;  // one line naming the problem
};

// Parses the JSON text; missing keys take their empty or zero value
// (discardRank 46, status all '.').
std::variant<ThinkRequest, RequestError> ParseThinkRequest(const std::string& text);

}  // namespace tovel::tools
