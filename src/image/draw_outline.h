#pragma once

#include "geometry/geometry.h"
#include "image/colour.h"
#include "image/dib_image.h"

namespace tovel::image {

// The pen outlines are drawn with: solid green, one pixel wide.
inline constexpr Colour kOutlinePen = 0x0000FF00;

// Draws the closed one-pixel outline of `rect` (inclusive, top-down
// coordinates) in `pen`; the parts outside the image are clipped.
void DrawOutline(DibImage& image, const Rect& rect, Colour pen = kOutlinePen);

}  // namespace tovel::image
