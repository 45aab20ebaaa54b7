#pragma once

#include "geometry/geometry.h"
#include "image/dib_image.h"
#include "platform/desktop.h"

namespace tovel::recog {

// Where text recognition gets the pixels of a window rectangle: the screen
// reader's window snapshot. Implemented by the screen reader, which sits
// above recognition in the layering.
class RegionSource {
public:
    virtual ~RegionSource() = default;

    // A new 24-bit image of `rect` (inclusive, window coordinates) of what
    // `window` showed at the last capture; empty for an empty rectangle.
    virtual image::DibImage CopyRegion(platform::WindowId window, const Rect& rect) = 0;
};

}  // namespace tovel::recog
