/*
 * Digests what one paint of the hint display would draw, so that two ShownContent values compare
 * equal only when the pixels would be the same. MeasureShown digests the picture (the element
 * snapshot, or the table snapshot with its rectangle) separately from the card labels. It reuses
 * an earlier picture digest whenever SamePicture says both plans draw the same source picture.
 */
#include "ui_rules/shown_content.h"

#include <utility>

#include "ui_rules/content_digest.h"

namespace tovel::ui {
namespace {

// Any plan that draws neither an element nor the table gives 0, the field's "no picture" value.
std::uint64_t PictureDigest(const HintSource& source, const PaintPlan& plan) {
    ContentDigest digest;
    if (plan.picture == Picture::kElement) {
        digest.Add(source.ElementSnapshot(plan.elementSlot).Block());
    } else if (plan.picture == Picture::kTable) {
        digest.Add(source.TableSnapshot().Block());
        const Rect area = source.TableSnapshotArea();
        // The rectangle is part of the digest because it sizes the miniature: the same pixels in a
        // different area draw differently.
        for (std::int32_t v : {area.left, area.top, area.right, area.bottom}) digest.Add(v);
    } else {
        return 0;
    }
    return digest.Value();
}

void AddCards(ContentDigest& digest, const engine::CardVector& cards) {
    // The count goes in first, so hand [A] with discard [B] digests differently from hand [A,B]
    // with an empty discard.
    digest.Add(static_cast<std::int64_t>(cards.size()));
    for (const engine::mainType& card : cards) {
        digest.Add(card.rank);
        digest.Add(card.suit);
        digest.Add(card.x);
        digest.Add(card.y);
    }
}

std::uint64_t LabelsDigest(const HintSource& source, const PaintPlan& plan) {
    if (!plan.CardLabels()) return 0;
    ContentDigest digest;
    AddCards(digest, source.Hand());
    AddCards(digest, source.DiscardCards());
    // The labels are placed by the table's rectangle.
    const Rect area = source.TableSnapshotArea();
    for (std::int32_t v : {area.left, area.top, area.right, area.bottom}) digest.Add(v);
    return digest.Value();
}

}  // namespace

bool SamePicture(const PaintPlan& a, const PaintPlan& b) {
    // Element plans match only on the same slot; table plans match whatever their slot holds.
    return a.picture == b.picture && (a.picture != Picture::kElement || a.elementSlot == b.elementSlot);
}

ShownContent MeasureShown(const HintSource& source, PaintPlan plan, const ShownContent* earlier) {
    ShownContent content;
    // Reuse relies on the caller's promise that the source's pictures have not changed since
    // `earlier` was measured.
    content.picture = earlier != nullptr && SamePicture(earlier->plan, plan) ? earlier->picture
                                                                             : PictureDigest(source, plan);
    content.labels = LabelsDigest(source, plan);
    content.plan = std::move(plan);
    return content;
}

}  // namespace tovel::ui
