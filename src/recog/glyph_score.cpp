/*
 * Scores run-length glyphs against the templates of the glyph table. InkIntervals turns a row of
 * runs into its ink intervals, and RowOverlap merges two such walks to count the ink pixels they
 * share. WalkTemplate goes row by row, summing the template's ink and its overlap with the glyph
 * and finding the template's closing code and length. ScoreTemplate turns that into a percentage
 * with OverlapScore. SummariseTemplates walks a whole set once with an empty glyph to record each
 * template's offset, length, ink and code, and FindGlyphSet locates a set by its id.
 */
#include "recog/glyph_score.h"

#include <algorithm>

#include "recog/glyph_table.h"

namespace tovel::recog {

namespace {

// Walks the ink intervals [begin, end) of one row of runs.
class InkIntervals {
public:
    // Calling Advance here puts the walk on the first ink interval, or marks it Done at once for a
    // row without ink.
    explicit InkIntervals(std::span<const std::int32_t> runs) : runs_(runs) { Advance(); }

    bool Done() const { return done_; }
    std::int64_t Begin() const { return begin_; }
    std::int64_t End() const { return end_; }

    void Advance() {
        // Runs alternate background, ink, ...: ink runs sit at odd indices.
        while (index_ < runs_.size()) {
            // Negative lengths count as 0, so they neither move the position back nor add ink.
            const std::int64_t length = std::max<std::int32_t>(runs_[index_], 0);
            const bool ink = index_ % 2 == 1;
            ++index_;
            // Zero-length ink runs are skipped, so every interval reported covers at least one
            // pixel.
            if (ink && length > 0) {
                begin_ = position_;
                end_ = position_ + length;
                position_ = end_;
                return;
            }
            position_ += length;
        }
        done_ = true;
    }

private:
    std::span<const std::int32_t> runs_;
    std::size_t index_ = 0;
    std::int64_t position_ = 0;
    std::int64_t begin_ = 0;
    std::int64_t end_ = 0;
    bool done_ = false;
};

std::int64_t RowInk(std::span<const std::int32_t> runs) {
    std::int64_t ink = 0;
    // Only odd indices are ink. Example: runs {2, 3, 1, 4} give 3 + 4 = 7.
    for (std::size_t i = 1; i < runs.size(); i += 2) ink += std::max<std::int32_t>(runs[i], 0);
    return ink;
}

std::int64_t RowOverlap(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
    InkIntervals left(a);
    InkIntervals right(b);
    std::int64_t overlap = 0;
    while (!left.Done() && !right.Done()) {
        // The intersection of the two current intervals, or 0 when they are apart. Example: [2,5)
        // and [4,9) share 1 pixel.
        overlap += std::max<std::int64_t>(0, std::min(left.End(), right.End()) - std::max(left.Begin(), right.Begin()));
        // The interval that ends first cannot meet any later interval of the other row, so it is
        // the one advanced; on equal ends the right one moves.
        if (left.End() < right.End()) {
            left.Advance();
        } else {
            right.Advance();
        }
    }
    return overlap;
}

}  // namespace

std::optional<GlyphSetView> FindGlyphSet(std::span<const std::int32_t> table, std::int32_t setId) {
    const auto id = std::find(table.begin(), table.end(), setId);
    const auto idIndex = static_cast<std::size_t>(id - table.begin());
    // The header is the id, the threshold and a 0; fewer than three entries from the id onward
    // means it is cut off.
    if (id == table.end() || table.size() - idIndex < kSetHeaderEntries) return std::nullopt;
    const auto first = table.subspan(idIndex + kSetHeaderEntries);
    const auto end = std::find(first.begin(), first.end(), kGlyphSetEnd);
    // Without a kGlyphSetEnd, find returns the end and the templates run to the table's end.
    return GlyphSetView{table[idIndex + 1], first.first(static_cast<std::size_t>(end - first.begin()))};
}

int OverlapScore(std::int64_t overlap, std::int64_t glyphInk, std::int64_t templateInk) {
    const std::int64_t most = std::max(glyphInk, templateInk);
    if (most <= 0) return 0;
    // Example: overlap 45, glyph ink 50 and template ink 60 give 45 / 60 * 100 = 75.
    return static_cast<int>(static_cast<float>(overlap) / static_cast<float>(most) * 100.0f);
}

namespace {

struct Walked {
    std::int64_t overlap = 0;
    std::int64_t templateInk = 0;
    std::int32_t code = 0;
    std::size_t length = 0;
};

// One template's rows against the glyph's; nullopt for a template that runs
// off the end of the entries.
std::optional<Walked> WalkTemplate(const RunLengthGlyph& glyph, std::span<const std::int32_t> entries) {
    std::size_t at = 0;
    std::size_t row = 0;
    Walked walked;
    // Run lengths are positive, a 0 closes a row (an immediate 0 is an empty row), and a negative
    // entry is the closing code that ends the loop.
    while (at < entries.size() && entries[at] >= 0) {
        std::size_t rowEnd = at;
        while (rowEnd < entries.size() && entries[rowEnd] > 0) ++rowEnd;
        const auto runs = entries.subspan(at, rowEnd - at);
        walked.templateInk += RowInk(runs);
        // Glyph rows below the template's last row add no overlap, but their ink is already in
        // glyph.ink, so a height mismatch lowers the score through the larger ink.
        if (row < glyph.rows.size()) walked.overlap += RowOverlap(glyph.rows[row], runs);
        ++row;
        // The entries stopped inside a row, with neither a 0 nor a code after it.
        if (rowEnd == entries.size()) return std::nullopt;
        // A row is closed by 0; a negative entry closes the template at once.
        at = entries[rowEnd] == kRowEnd ? rowEnd + 1 : rowEnd;
    }
    // The entries ended right after a row's 0, again without a closing code.
    if (at >= entries.size()) return std::nullopt;
    walked.code = entries[at];
    // The closing code is counted, so offset + length is where the next template starts.
    walked.length = at + 1;
    return walked;
}

}  // namespace

std::optional<ScoredTemplate> ScoreTemplate(const RunLengthGlyph& glyph, std::span<const std::int32_t> entries) {
    const auto walked = WalkTemplate(glyph, entries);
    if (!walked) return std::nullopt;
    return ScoredTemplate{OverlapScore(walked->overlap, glyph.ink, walked->templateInk), walked->code, walked->length};
}

std::vector<TemplateSummary> SummariseTemplates(std::span<const std::int32_t> templates) {
    // An empty glyph makes every overlap 0, so the walk yields only each template's ink, code and
    // length.
    const RunLengthGlyph noGlyph;
    std::vector<TemplateSummary> out;
    std::size_t offset = 0;
    while (offset < templates.size()) {
        const auto walked = WalkTemplate(noGlyph, templates.subspan(offset));
        // The walk stops at the first template it cannot finish; entries after it are not
        // summarised.
        if (!walked) break;
        out.push_back({offset, walked->length, walked->templateInk, walked->code});
        offset += walked->length;
    }
    return out;
}

}  // namespace tovel::recog
