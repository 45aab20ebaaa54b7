#pragma once

#include "play_options.h"

namespace tovel::tools {

// Plays on the X display in $DISPLAY until the options say stop, a signal
// (SIGINT, SIGTERM) arrives, or auto-play stops by itself. Returns the exit
// code: 0 done, 1 stopped by a fault (named on standard error).
int RunPlaySession(int& argc, char** argv, const PlayOptions& options);

}  // namespace tovel::tools
