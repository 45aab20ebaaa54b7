#pragma once

#include <cstdint>

#include "platform/bitmap.h"

namespace tovel::screens {

// How far a capture may stray from its expected picture: a pixel differs
// when any of its channels is off by more than `channel`, and at most
// `fraction` of all pixels may differ. Font rasterisers of another release
// move glyph edges by a few levels; a missing arrow, a shifted control or a
// text in the wrong field changes far more.
struct Tolerance {
    int channel = 0;
    double fraction = 0.0;
};

struct Comparison {
    bool sizesMatch = false;
    std::int64_t differing = 0;  // pixels beyond the channel threshold
    std::int64_t total = 0;
    int largestChannelDelta = 0;
    // The expected picture, faded, with every differing pixel in pure red;
    // empty when the sizes differ.
    platform::Bitmap picture;

    bool Within(const Tolerance& tolerance) const;
};

Comparison Compare(const platform::Bitmap& expected, const platform::Bitmap& actual, const Tolerance& tolerance);

}  // namespace tovel::screens
