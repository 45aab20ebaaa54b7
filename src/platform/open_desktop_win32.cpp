/*
 * Opens the interactive Windows desktop for the platform-neutral OpenDesktop.
 */
#include "platform/open_desktop.h"

#include "platform/win32_desktop.h"

namespace tovel::platform {

std::unique_ptr<Desktop> OpenDesktop(std::string* why) {
    std::unique_ptr<Desktop> desktop = Win32Desktop::Open();
    // The reason is set only on failure, and only when one was asked for.
    if (!desktop && why) *why = "cannot reach the Windows desktop (no interactive window station)";
    return desktop;
}

}  // namespace tovel::platform
