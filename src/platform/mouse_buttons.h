#pragma once

#include "platform/desktop.h"

namespace tovel::platform {

// Whether the button that acts as primary (or, with `secondary`, the one
// that acts as secondary) is physically down. A left-handed desktop swaps
// them: its right button is the primary one.
bool IsMouseButtonDown(Desktop& desktop, bool secondary);

}  // namespace tovel::platform
