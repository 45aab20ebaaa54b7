#pragma once

#include <nlohmann/json.hpp>

#include "think_request.h"

namespace tovel::tools {

// Replays one reading through a fresh engine on a virtual clock: the plans,
// the first decision, and the decision once the worker (if the first decision
// started one) has finished and the settle time has passed, with the click
// points after it. A first decision that starts the worker always answers []
// (the worker is held until it has returned); one answered by an earlier rule
// answers with that rule's action. Returns once the worker has finished; waits
// on nothing else.
nlohmann::ordered_json ReplayThink(const ThinkRequest& request);

}  // namespace tovel::tools
