#pragma once

#include <cstdint>
#include <utility>

#include "ui_rules/display_model.h"
#include "ui_rules/shown_content.h"

namespace tovel::ui {

// A window's conversion of the picture a paint shows (the element's or the
// table's), kept from paint to paint while the model's digest of that
// picture stays: with hints on, the arrow blinks on every beat over a table
// that has not changed. The model's digest is that of the picture its last
// measure saw. A plan that shows another picture, or no measure at all (just
// after a notice), converts afresh, and what it converts is kept as unknown.
template <typename Picture>
class KeptPicture {
public:
    // The picture `plan` shows: the one kept, or else what `convert()`
    // makes, which is kept in its place.
    template <typename Convert>
    const Picture& For(const DisplayModel& model, const PaintPlan& plan, Convert&& convert) {
        const auto& shown = model.Shown();
        const bool measured = shown && SamePicture(shown->plan, plan);
        if (measured && known_ && SamePicture(plan_, plan) && digest_ == shown->picture) return picture_;
        picture_ = Picture{};  // the old one goes before the new one is made
        picture_ = std::forward<Convert>(convert)();
        plan_ = plan;
        known_ = measured;
        digest_ = measured ? shown->picture : 0;
        return picture_;
    }

private:
    PaintPlan plan_;
    bool known_ = false;  // made from pixels of that digest
    std::uint64_t digest_ = 0;
    Picture picture_;
};

}  // namespace tovel::ui
