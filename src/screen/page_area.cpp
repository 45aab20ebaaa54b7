#include "screen/page_area.h"

#include "screen/browser_windows.h"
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

// On X11 a browser draws its page into its own top-level window: there is
// no page child. A window opened in app mode (one page, no tabs or toolbar)
// is named after its page in the WM_CLASS instance, and its client area is
// the page; a normal window is named after the browser itself, and its
// client area holds tabs and toolbar as well, so it has no measurable page.
std::optional<PageArea> AppModeClientArea(const platform::WindowInfo& window) {
    if (!IsChromeClass(window.className) || window.instanceName.empty() ||
        ContainsIgnoringCase(window.instanceName, window.className)) {
        return std::nullopt;
    }
    return PageArea{PageArea::Kind::RenderWidget, window.client};
}

}  // namespace

std::optional<PageArea> FindPageArea(platform::Desktop& desktop, const platform::WindowInfo& window) {
    if (auto area = ChildArea(desktop, window, "Chrome_RenderWidgetHostHWND", PageArea::Kind::RenderWidget)) {
        return area;
    }
    if (auto area = ChildArea(desktop, window, "Windows.UI.Core.CoreWindow", PageArea::Kind::CoreWindow)) {
        return area;
    }
    return AppModeClientArea(window);
}

}  // namespace tovel::screen
