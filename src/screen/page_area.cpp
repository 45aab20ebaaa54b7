#include "screen/page_area.h"

#include "screen/game_window_finder.h"

namespace tovel::screen {
namespace {

std::optional<PageArea> ChildArea(platform::Desktop& desktop, const platform::WindowInfo& window,
                                  std::string_view childClass, PageArea::Kind kind) {
    const platform::WindowId child =
        FindChildWindow(desktop, window.id, {childClass}, {}, false, MatchField::ClassName);
    if (child == platform::kNoWindow) return std::nullopt;
    const auto info = desktop.Describe(child);
    if (!info) return std::nullopt;
    return PageArea{kind, info->outer};
}

}  // namespace

std::optional<PageArea> FindPageArea(platform::Desktop& desktop, const platform::WindowInfo& window) {
    if (auto area = ChildArea(desktop, window, "Chrome_RenderWidgetHostHWND", PageArea::Kind::RenderWidget)) {
        return area;
    }
    return ChildArea(desktop, window, "Windows.UI.Core.CoreWindow", PageArea::Kind::CoreWindow);
}

}  // namespace tovel::screen
