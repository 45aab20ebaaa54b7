#pragma once

#include <cstdint>
#include <vector>

#include "geometry/geometry.h"
#include "image/colour.h"
#include "image/dib_image.h"

namespace tovel::image {

// Size bounds of a reported blob, inclusive. Sizes are extents:
// right - left and bottom - top, so a 2 x 1 pixel pair has width 1, height 0.
struct BlobLimits {
    std::int32_t minWidth = 0;
    std::int32_t minHeight = 0;
    std::int32_t maxWidth = 0;
    std::int32_t maxHeight = 0;
};

// The deepest nesting a flood fill reaches; pixels beyond it widen the
// bounding box but are not expanded.
inline constexpr std::int32_t kBlobNestingLimit = 7000;

// Appends to `list` the bounding rectangles (top-down coordinates) of the
// 4-connected areas of exactly `colour` in `mask`, in the order their first
// pixel is met scanning rows from the top, each left to right. A fill starts
// only at a colour pixel that follows a non-colour pixel (the previous-pixel
// state carries across row ends) and that lies in no rectangle already in
// the list. Blobs touching the border, single pixels and blobs outside
// `limits` are dropped. With `limit` > 0 the scan ends once the list holds
// more than `limit` rectangles. `mask` may be recoloured during the search
// and is restored before returning. Any depth works; 24-bit is the fast
// path. Time and extra memory grow with the pixels and the runs of the
// colour, except that under size limits whose box holds 7000 pixels or
// more, areas of more than 7000 pixels are filled pixel by pixel from each
// of their starts.
void FindBlobs(DibImage& mask, Colour colour, const BlobLimits& limits, std::vector<Rect>& list,
               std::int32_t limit);

}  // namespace tovel::image
