#include "recog/text_recog.h"

#include <algorithm>
#include <vector>

#include "image/find_edge_pixel.h"
#include "image/image_region.h"
#include "image/key_colour.h"
#include "image/top_down_view.h"
#include "recog/glyph_score.h"
#include "recog/run_length_glyph.h"

namespace tovel::recog {

namespace {

// For each column of a keyed image, whether any of its pixels is ink.
std::vector<bool> InkColumns(const image::DibImage& keyed, image::Colour ink) {
    const image::TopDownView view(keyed);
    std::vector<bool> columns(static_cast<std::size_t>(view.Width()), false);
    for (std::int32_t y = 0; y < view.Height(); ++y) {
        const std::uint8_t* p = view.Row(y);
        for (std::int32_t x = 0; x < view.Width(); ++x, p += 3) {
            if (image::IsExactly(p, ink)) columns[static_cast<std::size_t>(x)] = true;
        }
    }
    return columns;
}

}  // namespace

TextRecog::TextRecog(RegionSource& pixels, std::span<const std::int32_t> glyphTable)
    : pixels_(pixels), glyphTable_(glyphTable) {}

TextRecog::~TextRecog() = default;

void TextRecog::Init(platform::WindowId source, std::int32_t anchorX, std::int32_t anchorY, std::int32_t glyphSet) {
    source_ = source;
    anchorX_ = anchorX;
    anchorY_ = anchorY;
    glyphSet_ = glyphSet;
}

std::string TextRecog::ReadText(const Rect& rect, image::Colour key, image::Colour other, int tolerance,
                                int advance) {
    const image::DibImage region = pixels_.CopyRegion(source_, rect);
    return ReadTextFromImage(region, key, other, tolerance, advance);
}

std::string TextRecog::ReadTextFromImage(const image::DibImage& image, image::Colour key, image::Colour other,
                                         int tolerance, int advance) const {
    const image::KeyedImage keyed = image::KeyColour(image, key, other, tolerance);
    return ReadKeyed(keyed.image, key, advance);
}

std::string TextRecog::ReadKeyed(const image::DibImage& keyed, image::Colour ink, int advance) const {
    std::string text;
    if (!keyed.IsValid()) return text;
    const std::vector<bool> inkColumns = InkColumns(keyed, ink);
    const auto width = static_cast<std::int64_t>(inkColumns.size());
    const auto hasInk = [&](std::int64_t column) { return inkColumns[static_cast<std::size_t>(column)]; };

    std::int64_t start = 0;
    while (start < width) {
        // Past any ink at the start, then up to the column before the next ink.
        std::int64_t column = start;
        while (column < width && hasInk(column)) ++column;
        while (column < width && !hasInk(column)) ++column;
        if (column >= width) break;
        const std::int64_t left = column - 1;
        std::int64_t right = left + 1;
        while (right < width && hasInk(right)) ++right;
        if (right >= width) break;  // the glyph runs into the edge: not read

        const Rect columns{static_cast<std::int32_t>(left), 0, static_cast<std::int32_t>(right), keyed.GetHeight() - 1};
        const auto top = image::FindEdgePixel(keyed, ink, columns, image::Edge::Topmost, true, 0);
        const auto bottom = image::FindEdgePixel(keyed, ink, columns, image::Edge::Bottommost, true, 0);
        if (!top || !bottom) break;  // cannot happen: column left + 1 has ink
        const image::DibImage glyph = image::CopyImageRegion(keyed, {columns.left, top->y, columns.right, bottom->y});
        text.push_back(MatchGlyph(glyph, ink));

        // A backward advance would read the same glyph for ever; never move
        // back before the glyph's first ink column.
        start = std::max<std::int64_t>(right + advance - 1, left + 1);
    }
    return text;
}

char TextRecog::MatchGlyph(const image::DibImage& glyph, image::Colour ink, bool demandExact) const {
    const SummarisedSet& set = Summarised(glyphSet_);
    if (!set.view) return '.';
    const RunLengthGlyph encoded = EncodeGlyph(glyph, ink);
    int bestScore = 0;
    std::int32_t bestCode = 0;
    for (const TemplateSummary& summary : set.templates) {
        // Only a higher score replaces the best: a template whose ink alone
        // keeps it at or below the best so far need not be compared.
        if (BestPossibleScore(encoded.ink, summary.ink) <= bestScore) continue;
        const auto scored = ScoreTemplate(encoded, set.view->templates.subspan(summary.offset, summary.length));
        if (scored && scored->score > bestScore) {
            bestScore = scored->score;
            bestCode = scored->code;
        }
    }
    const int threshold = demandExact ? 100 : set.view->threshold;
    if (bestScore <= 0 || bestScore < threshold) return '.';
    return CharacterOfCode(bestCode);
}

// A reading walks the same set for every glyph of every card: the set is
// found and its templates summarised once.
const TextRecog::SummarisedSet& TextRecog::Summarised(std::int32_t setId) const {
    auto found = sets_.find(setId);
    if (found == sets_.end()) {
        SummarisedSet set;
        set.view = FindGlyphSet(glyphTable_, setId);
        if (set.view) set.templates = SummariseTemplates(set.view->templates);
        found = sets_.emplace(setId, std::move(set)).first;
    }
    return found->second;
}

std::int32_t TextRecog::ParseNumber(std::string_view text) {
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    if (!text.empty() && text.front() == '-') value = 0u - value;
    return static_cast<std::int32_t>(value);
}

}  // namespace tovel::recog
