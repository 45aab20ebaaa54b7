#pragma once

#include <nlohmann/json.hpp>

#include "think_request.h"

namespace tovel::tools {

// Replays one reading through a fresh engine on a virtual clock: the plans,
// the first decision, and the decision once the worker has finished and the
// settle time has passed, with the click points after it.
nlohmann::ordered_json ReplayThink(const ThinkRequest& request);

}  // namespace tovel::tools
