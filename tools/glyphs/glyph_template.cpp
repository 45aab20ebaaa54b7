/*
 * Turns one glyph image into the recogniser's table form. The bitmap is keyed to two colours, the
 * ink and its complement. It is then cut to the ink's bounding box widened by one column on each
 * side, run-length encoded and closed with the character's code. A glyph file's name is mapped to
 * its character by its first letter.
 */
#include "glyph_template.h"

#include <algorithm>

#include "image/dib_image.h"
#include "image/find_edge_pixel.h"
#include "image/image_region.h"
#include "image/key_colour.h"
#include "recog/glyph_table.h"
#include "recog/run_length_glyph.h"

namespace tovel::glyphs {

std::optional<std::vector<std::int32_t>> TemplateFromBitmap(const platform::Bitmap& bitmap, char character,
                                                            const GlyphOptions& options) {
    image::DibImage source;
    if (!source.FromBitmapHandle(bitmap)) return std::nullopt;
    // The background colour is anything but the ink.
    const image::Colour background = options.ink ^ 0x00FFFFFFu;
    const image::KeyedImage keyed = image::KeyColour(source, options.ink, background, options.tolerance);
    // The four edge searches below dereference their results and rely on this check that at least
    // one pixel is ink.
    if (!keyed.anyMatched) return std::nullopt;

    const Rect all{0, 0, source.GetWidth() - 1, source.GetHeight() - 1};
    using image::Edge;
    const auto left = image::FindEdgePixel(keyed.image, options.ink, all, Edge::Leftmost, true, 0);
    const auto right = image::FindEdgePixel(keyed.image, options.ink, all, Edge::Rightmost, true, 0);
    const auto top = image::FindEdgePixel(keyed.image, options.ink, all, Edge::Topmost, true, 0);
    const auto bottom = image::FindEdgePixel(keyed.image, options.ink, all, Edge::Bottommost, true, 0);
    // Columns outside the image come out black; paint them as background.
    image::DibImage glyph = image::CopyImageRegion(keyed.image, {left->x - 1, top->y, right->x + 1, bottom->y});
    // A column taken from x = -1 or x = width lies outside the source. Example: a 5-wide image
    // with ink from x = 0 to 3 is cut from -1 to 4, six columns wide. Only column 0 is repainted,
    // because the last column (x = 4) is real and already background.
    for (std::int32_t y = 0; y < glyph.GetHeight(); ++y) {
        if (left->x == 0) glyph.WritePixel(0, y, background);
        if (right->x == source.GetWidth() - 1) glyph.WritePixel(glyph.GetWidth() - 1, y, background);
    }
    const recog::RunLengthGlyph runs = recog::EncodeGlyph(glyph, options.ink);
    return recog::ToTableForm(runs, recog::CharacterCode(character));
}

// A first character whose code is 0 counts as uncodable, as does an empty name.
std::optional<char> CharacterOfFileName(const std::string& fileName) {
    if (fileName.empty() || recog::CharacterCode(fileName.front()) == 0) return std::nullopt;
    return fileName.front();
}

}  // namespace tovel::glyphs
