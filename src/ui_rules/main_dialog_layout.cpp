#include "ui_rules/main_dialog_layout.h"

#include <algorithm>

namespace tovel::ui {

HighResSize HighResolutionSize(int dpiSum) {
    if (dpiSum < 194) return {};
    // Factors scaled by 100 so the truncation is exact integer arithmetic:
    // 227 x 1.03 and 328 x 1.18 in floating point land a hair below the
    // whole number on some compilers.
    const int heightFactor = dpiSum >= 290 ? 139 : dpiSum >= 242 ? 121 : 118;
    return {true, Size{layout::kBackgroundSize.width * 103 / 100, layout::kBackgroundSize.height * heightFactor / 100}};
}

CollapseStep ToggleCollapse(bool expanded, bool autoPlayOn) {
    const int sign = expanded ? -1 : 1;
    CollapseStep step;
    step.buttonDy = sign * layout::kCollapseStep;
    step.heightDelta = sign * layout::kCollapseStep;
    step.expandedAfter = !expanded;
    step.displayVisible = step.expandedAfter;
    step.showHintEnabled = step.expandedAfter && !autoPlayOn;
    return step;
}

Point StartPosition(const Rect& available, Size window) {
    constexpr int kMargin = 16;
    // Room for the frame the window manager adds around the client area.
    constexpr int kFrameAllowance = 8;
    const int left = available.right + 1 - window.width - kFrameAllowance - kMargin;
    // A screen narrower than the window: its left edge, not off the screen.
    return {std::max(available.left, left), available.top + kMargin};
}

}  // namespace tovel::ui
