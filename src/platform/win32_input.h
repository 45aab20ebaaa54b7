#pragma once

#include <cstdint>

#include <windows.h>

#include "geometry/geometry.h"
#include "platform/desktop.h"

// The SendInput records behind the Desktop's input calls.
namespace tovel::platform {

// SendInput's absolute coordinate (0..65535 across `extent` pixels starting
// at `origin`) that lands exactly on pixel `position`: Windows maps a value
// n back to origin + n * extent / 65536 rounded down, so the smallest n that
// reaches the pixel is the rounded-up quotient. `position` is clamped into
// the extent first.
std::int32_t AbsoluteInputCoordinate(std::int32_t position, std::int32_t origin, std::int32_t extent);

// An absolute move to `screen`, normalised over `virtualScreen` (the
// bounding rectangle of all monitors, inclusive).
INPUT MoveRecord(Point screen, const Rect& virtualScreen);
// A press or release of the physical button: SendInput's left-button record
// is the left button of the hardware, which a user who swapped the buttons
// has made the secondary one.
INPUT ButtonRecord(MouseButton button, bool down);
INPUT KeyRecord(Key key, bool down);

// The virtual-key code of a key or a button.
WORD VirtualKeyOf(Key key);
int VirtualKeyOf(MouseButton button);

}  // namespace tovel::platform
