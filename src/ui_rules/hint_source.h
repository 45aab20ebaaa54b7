#pragma once

#include <cstddef>

#include "engine/card_counts.h"
#include "geometry/geometry.h"
#include "image/dib_image.h"

namespace tovel::ui {

// What the hint display reads of the rest of the program: the pictures and
// cards of the last scan, the engine's click points and the continuous-hint
// setting. Read on the user-interface thread only; the references returned
// stay valid until the next scan.
class HintSource {
public:
    virtual ~HintSource() = default;

    // Picture of status slot `slot` (0..16); empty until the element was seen.
    virtual const image::DibImage& ElementSnapshot(std::size_t slot) const = 0;
    // Picture of the card table and its window rectangle (inclusive). Empty,
    // with an all-zero rectangle, before the first card-table scan.
    virtual const image::DibImage& TableSnapshot() const = 0;
    virtual Rect TableSnapshotArea() const = 0;
    // Cards in the player's hand and in the discard pile, centres in window
    // coordinates.
    virtual const engine::CardVector& Hand() const = 0;
    virtual const engine::CardVector& DiscardCards() const = 0;
    // The engine's points for a point action; kNoPoint when unused.
    virtual Point ClickPoint() const = 0;
    virtual Point ShiftClickPoint() const = 0;
    virtual bool AlwaysHint() const = 0;
};

}  // namespace tovel::ui
