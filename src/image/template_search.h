#pragma once

#include <cstdint>
#include <optional>

#include "geometry/geometry.h"
#include "image/dib_image.h"
#include "image/top_down_view.h"

namespace tovel::image {

// How a search compares candidates; all give the same answer. Fast compares
// 32 neighbouring candidates at once, with AVX2 where the processor has it,
// else SSE2 where the target has it; Sse2 is that SSE2 scan whatever the
// processor has (where the target has SSE2; Portable elsewhere); Portable is
// the same scan in plain loops; Plain is the obvious loop. All but Fast exist
// so that tests can compare.
enum class TemplateScan { Fast, Sse2, Portable, Plain };

// The mismatch budget of a search: percent of the reference's pixel count,
// in single precision, truncated toward zero. Negative when a negative
// percent amounts to a pixel or more; then nothing matches, not even an exact
// copy.
std::int64_t MissBudget(int percent, std::int32_t width, std::int32_t height);

// Finds `reference` in `region`: candidate offsets are visited row by row
// from the top, each row left to right, and the first candidate with at most
// MissBudget mismatched pixels wins (a pixel pair mismatches when any channel
// differs by more than `tolerance`). Returns the match's centre
// (x + w / 2, y + h / 2) in region coordinates, or nullopt when nothing
// qualifies, an image is empty, or the reference is larger than the region.
std::optional<Point> FindTemplateInImage(const DibImage& region, const DibImage& reference, int percent,
                                         int tolerance, TemplateScan scan = TemplateScan::Fast);

// The same search in a part of a 24-bit image seen through a view, without
// copying the part out first.
std::optional<Point> FindTemplateInView(const TopDownView& region, const DibImage& reference, int percent,
                                        int tolerance, TemplateScan scan = TemplateScan::Fast);

}  // namespace tovel::image
