#pragma once

#include "image/colour.h"
#include "image/dib_image.h"
#include "image/top_down_view.h"

namespace tovel::image {

struct KeyedImage {
    DibImage image;           // 24-bit, only `key` and `other` pixels
    bool anyMatched = false;  // at least one pixel was within tolerance of the key
};

// A two-colour mask of `source`: every pixel within `tolerance` of `key`
// becomes exactly `key`, every other pixel `other`. An empty source gives an
// empty image.
KeyedImage KeyColour(const DibImage& source, Colour key, Colour other, int tolerance);

// The same for a part of a 24-bit image seen through a view, without copying
// the part out first.
KeyedImage KeyColour(const TopDownView& source, Colour key, Colour other, int tolerance);

}  // namespace tovel::image
