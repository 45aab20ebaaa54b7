/*
 * Opens the X display for the platform-neutral OpenDesktop.
 */
#include "platform/open_desktop.h"

#include "platform/x11_desktop.h"

namespace tovel::platform {

std::unique_ptr<Desktop> OpenDesktop(std::string* why) {
    std::unique_ptr<Desktop> desktop = X11Desktop::Open();
    // On success `why` is left exactly as the caller passed it.
    if (!desktop && why) *why = "cannot open the X display (is DISPLAY set?)";
    return desktop;
}

}  // namespace tovel::platform
