#pragma once

#include "geometry/geometry.h"
#include "image/dib_image.h"

namespace tovel::image {

// A new 24-bit image of `rect` (inclusive, top-down coordinates) of `source`.
// Pixels of the rectangle that lie outside the source come out black. An
// empty or inverted rectangle, an empty source, or a rectangle too large to
// allocate gives an empty image.
DibImage CopyImageRegion(const DibImage& source, const Rect& rect);
// The same into `out`, whose block is kept when it has the size already: a
// copy taken every scan then costs no fresh block. `out` must not be
// `source`.
void CopyImageRegionInto(const DibImage& source, const Rect& rect, DibImage& out);

// A 24-bit copy of any image (indexed pixels resolved through the palette);
// an empty image for an empty one. The pixel operations run on 24-bit images
// and use this for anything else.
DibImage To24Bit(const DibImage& source);

}  // namespace tovel::image
