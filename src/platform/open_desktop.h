#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"

// windows.h makes OpenDesktop a macro for its own OpenDesktopW, which would
// rename ours in any file that includes windows.h first.
#ifdef OpenDesktop
#undef OpenDesktop
#endif

namespace tovel::platform {

// The desktop this program runs on: the X display in $DISPLAY on Linux, the
// interactive Windows desktop on Windows. The programs call this instead of
// naming a platform. Null when it cannot be reached; then `why`, when
// given, holds one line for the user ("cannot open the X display (is
// DISPLAY set?)").
std::unique_ptr<Desktop> OpenDesktop(std::string* why = nullptr);

}  // namespace tovel::platform
