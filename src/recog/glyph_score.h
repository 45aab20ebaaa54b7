#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "recog/run_length_glyph.h"

namespace tovel::recog {

// The templates of one glyph set inside a glyph table.
struct GlyphSetView {
    std::int32_t threshold = 0;
    std::span<const std::int32_t> templates;  // from the first template up to the end marker
};

// The set whose id is the first table entry equal to `setId`; its templates
// run to the next kGlyphSetEnd (or the table's end). nullopt when no entry
// equals `setId` or the header is cut off.
std::optional<GlyphSetView> FindGlyphSet(std::span<const std::int32_t> table, std::int32_t setId);

// Laying glyph and template over each other from the top-left corner:
// integer part of overlap / max(ink of glyph, ink of template) * 100 in
// single precision, 0 when neither has ink.
int OverlapScore(std::int64_t overlap, std::int64_t glyphInk, std::int64_t templateInk);

struct ScoredTemplate {
    int score = 0;
    std::int32_t code = 0;     // the template's closing entry
    std::size_t length = 0;    // entries the template occupies, closing entry included
};

// Scores the template starting at `entries[0]` against `glyph`. nullopt when
// the entries end before the template's closing (negative) entry.
std::optional<ScoredTemplate> ScoreTemplate(const RunLengthGlyph& glyph, std::span<const std::int32_t> entries);

// One template of a set as ScoreTemplate walks it: where it starts among the
// set's entries, how many it occupies, its ink and its code.
struct TemplateSummary {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::int64_t ink = 0;
    std::int32_t code = 0;
};

// The set's templates in order, up to the first one ScoreTemplate could not
// score (where a reading's walk over the set stops).
std::vector<TemplateSummary> SummariseTemplates(std::span<const std::int32_t> templates);

// No glyph of `glyphInk` ink pixels scores more than this against a template
// of `templateInk`: their overlap is at most the smaller of the two.
inline int BestPossibleScore(std::int64_t glyphInk, std::int64_t templateInk) {
    return OverlapScore(std::min(glyphInk, templateInk), glyphInk, templateInk);
}

}  // namespace tovel::recog
