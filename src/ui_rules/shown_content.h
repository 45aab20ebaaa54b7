#pragma once

#include <cstdint>

#include "ui_rules/hint_geometry.h"
#include "ui_rules/hint_source.h"

namespace tovel::ui {

// What one paint of the hint display draws, as far as a window needs to
// tell one paint from the next: the plan, and digests of the picture and of
// the card labels the plan takes from the source. Two equal contents draw
// the same pixels.
struct ShownContent {
    PaintPlan plan;
    // The element's or the table's pixels (the table's with its rectangle,
    // which sizes the miniature); 0 without a picture.
    std::uint64_t picture = 0;
    // Rank, suit and place of every card labelled; 0 without labels.
    std::uint64_t labels = 0;

    friend bool operator==(const ShownContent&, const ShownContent&) = default;
};

// Whether two plans draw the same source picture (not necessarily with the
// same pixels): the same element, or both the table.
bool SamePicture(const PaintPlan& a, const PaintPlan& b);

// What a paint of `plan` draws from `source` now. `earlier`, when given,
// must have been measured from the same state of the source's pictures; its
// picture digest is taken over when it names the same picture, so that a
// hint after a reading does not digest the table a second time.
ShownContent MeasureShown(const HintSource& source, PaintPlan plan, const ShownContent* earlier = nullptr);

}  // namespace tovel::ui
