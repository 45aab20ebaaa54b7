#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/playstyle.h"
#include "engine/table_reading.h"

namespace tovel::tools {

// One table reading as tovel-think takes it from standard input.
struct ThinkRequest {
    engine::TableReading reading;
    engine::ClickCounters counters;
    bool naturalCanastaSetting = false;
    engine::Playstyle playstyle = engine::Playstyle::AsSpecified;
    std::uint32_t ideas = engine::idea::kAll;  // a measuring aid, never a user setting
    std::optional<std::uint32_t> seed;  // stands in for the clock's seconds
};

struct RequestError {
    std::string message;  // one line naming the problem
};

// Parses the JSON text; missing keys take their empty or zero value
// (discardRank 46, status all '.').
std::variant<ThinkRequest, RequestError> ParseThinkRequest(const std::string& text);

}  // namespace tovel::tools
