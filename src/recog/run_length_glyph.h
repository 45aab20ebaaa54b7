#pragma once

#include <cstdint>
#include <vector>

#include "image/colour.h"
#include "image/dib_image.h"

namespace tovel::recog {

// A glyph as rows (top to bottom) of run lengths, alternating background and
// ink and starting with background; a row whose first pixel is ink starts
// with a background run of 0. Runs are never 0 otherwise.
struct RunLengthGlyph {
    std::vector<std::vector<std::int32_t>> rows;
    std::int64_t ink = 0;  // ink pixels in all rows
};

// Pixels exactly equal to `ink` are ink, all others background.
RunLengthGlyph EncodeGlyph(const image::DibImage& glyph, image::Colour ink);

// The table form of a glyph: each row's runs then 0, and `terminator` at the
// end (the character code for a template).
std::vector<std::int32_t> ToTableForm(const RunLengthGlyph& glyph, std::int32_t terminator);

}  // namespace tovel::recog
