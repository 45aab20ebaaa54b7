#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/geometry.h"
#include "image/colour.h"
#include "image/dib_image.h"
#include "platform/desktop.h"
#include "recog/glyph_score.h"
#include "recog/glyph_table.h"
#include "recog/region_source.h"

namespace tovel::recog {

// Reads short single-colour texts (card rank indices) from exact pixels: the
// rectangle is keyed to two colours, cut into glyphs at empty columns, and
// each glyph is compared with the run-length templates of one glyph set.
// The caller prepares it with Init before every reading.
class TextRecog {
public:
    // `pixels` supplies window rectangles for ReadText; `glyphTable` is the
    // table of glyph sets (the compiled one unless a test hands in its own).
    // Both must outlive this object.
    explicit TextRecog(RegionSource& pixels, std::span<const std::int32_t> glyphTable = CompiledGlyphTable());
    virtual ~TextRecog();

    void Init(platform::WindowId source, std::int32_t anchorX, std::int32_t anchorY, std::int32_t glyphSet);

    // The characters recognised in `rect` (inclusive, window coordinates) of
    // the source window's snapshot, left to right, '.' for a glyph without a
    // match; empty when no glyph is found. Pixels within `tolerance` of
    // `key` are ink. A glyph touching the rectangle's right edge ends the
    // reading; so does a leading glyph cut by the left edge (it is skipped).
    // `advance` moves the search on after each glyph (1 in every caller).
    std::string ReadText(const Rect& rect, image::Colour key, image::Colour other, int tolerance, int advance);

    // The same on an image the caller has already cut out.
    std::string ReadTextFromImage(const image::DibImage& image, image::Colour key, image::Colour other,
                                  int tolerance, int advance) const;

    // The character of the best template of the current glyph set for the
    // glyph image (pixels exactly `ink` are ink), or '.' when the best score
    // is 0, below the set's threshold (below 100 with `demandExact`), or the
    // set does not exist. Ties go to the earlier template.
    char MatchGlyph(const image::DibImage& glyph, image::Colour ink, bool demandExact = false) const;

    // The decimal digits of `text` read as a number, all other characters
    // skipped; negative when the text starts with '-'; 0 for no digits.
    // Overlong numbers wrap around in 32 bits.
    static std::int32_t ParseNumber(std::string_view text);

    platform::WindowId Source() const { return source_; }
    std::int32_t AnchorX() const { return anchorX_; }
    std::int32_t AnchorY() const { return anchorY_; }
    std::int32_t GlyphSet() const { return glyphSet_; }

private:
    struct SummarisedSet {
        std::optional<GlyphSetView> view;
        std::vector<TemplateSummary> templates;
    };

    std::string ReadKeyed(const image::DibImage& keyed, image::Colour ink, int advance) const;
    const SummarisedSet& Summarised(std::int32_t setId) const;

    RegionSource& pixels_;
    std::span<const std::int32_t> glyphTable_;
    platform::WindowId source_ = platform::kNoWindow;
    std::int32_t anchorX_ = 0;
    std::int32_t anchorY_ = 0;
    std::int32_t glyphSet_ = 0;
    // Filled as sets are first used; the table itself never changes.
    mutable std::map<std::int32_t, SummarisedSet> sets_;
};

}  // namespace tovel::recog
