#pragma once

#include <optional>

#include "geometry/geometry.h"
#include "image/colour.h"
#include "image/dib_image.h"

namespace tovel::image {

enum class Edge { Leftmost, Rightmost, Topmost, Bottommost };

// The extreme pixel matching `colour` within `tolerance` in a window of the
// image (top-down coordinates). Right and bottom are exclusive unless
// `inclusive` is set; the window is clipped to the image. Leftmost and
// rightmost keep the upper pixel on equal x; topmost and bottommost give the
// leftmost pixel of the first row (from the top, resp. the bottom) that has
// one. nullopt when nothing matches or the window has no column or row.
std::optional<Point> FindEdgePixel(const DibImage& image, Colour colour, const Rect& window, Edge edge,
                                   bool inclusive, int tolerance);

}  // namespace tovel::image
