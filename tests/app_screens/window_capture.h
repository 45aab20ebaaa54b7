#pragma once

#include <string>

#include <QWidget>

#include "platform/bitmap.h"
#include "platform/x11_desktop.h"

namespace tovel::screens {

// Lets Qt deliver its pending events and paints, then makes sure the X
// server has carried out every request Qt sent so far.
void Flush();

// What the X server shows of `window`'s client area, once it shows it for
// good: Qt's events are delivered, the window is viewable at its own size,
// the window manager has made it the active window and two captures in a
// row agree. False, with the reason in `why`, when that does not happen
// within a few seconds. `window` must be a shown top-level widget.
bool CaptureSettled(platform::X11Desktop& x11, QWidget& window, platform::Bitmap& out, std::string& why);

}  // namespace tovel::screens
