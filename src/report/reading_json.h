#pragma once

#include <nlohmann/json.hpp>

#include "engine/status_line.h"
#include "engine/table_reading.h"
#include "geometry/geometry.h"

namespace tovel::report {

// What tovel-read prints: the screen, the anchor, the status line and every
// field of the table reading under its own name.
nlohmann::ordered_json ReadingToJson(int screen, Point anchor, const engine::StatusLine& status,
                                     const engine::TableReading& reading);

}  // namespace tovel::report
