#pragma once

#include "image/colour.h"
#include "image/dib_image.h"

namespace tovel::image {

struct KeyedImage {
    DibImage image;           // 24-bit, only `key` and `other` pixels
    bool anyMatched = false;  // at least one pixel was within tolerance of the key
};

// A two-colour mask of `source`: every pixel within `tolerance` of `key`
// becomes exactly `key`, every other pixel `other`. An empty source gives an
// empty image.
KeyedImage KeyColour(const DibImage& source, Colour key, Colour other, int tolerance);

}  // namespace tovel::image
