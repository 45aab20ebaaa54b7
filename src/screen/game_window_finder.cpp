/*
 * Picks the browser window that shows the game, and searches a window's descendants for class-name
 * or title text. FindGameWindow reuses the remembered window while it is visible and not
 * minimised. Otherwise only the first top-level window that passes the list filter and is a
 * browser is considered. With an anchor known, that window is remembered only if it is the top
 * window at the anchor's screen point.
 */
#include "screen/game_window_finder.h"

#include "screen/anchor.h"

#include "screen/browser_windows.h"

namespace tovel::screen {
namespace {

bool Matches(std::string_view text, std::string_view part, bool caseSensitive) {
    return caseSensitive ? Contains(text, part) : ContainsIgnoringCase(text, part);
}

}  // namespace

platform::WindowId FindChildWindow(platform::Desktop& desktop, platform::WindowId parent,
                                   std::initializer_list<std::string_view> includes,
                                   std::initializer_list<std::string_view> excludes, bool caseSensitive,
                                   MatchField field) {
    for (const platform::WindowInfo& child : desktop.Descendants(parent)) {
        const std::string_view text = field == MatchField::ClassName ? child.className : child.title;
        if (text.empty()) continue;
        bool ok = true;
        // An empty include list accepts any non-empty text.
        for (std::string_view part : includes) ok = ok && Matches(text, part, caseSensitive);
        for (std::string_view part : excludes) ok = ok && !Matches(text, part, caseSensitive);
        if (ok) return child.id;
    }
    return platform::kNoWindow;
}

bool GameWindowFinder::RememberedStillUsable() {
    if (remembered_ == platform::kNoWindow) return false;
    const auto info = desktop_.Describe(remembered_);
    // A window that Describe no longer knows counts as unusable.
    return info && info->visible && !info->minimised;
}

bool GameWindowFinder::IsBrowser(const platform::WindowInfo& window) {
    if (IsChromeClass(window.className)) return true;
    // An Edge frame counts as a browser only when a descendant title contains the text, matched
    // without regard to case.
    return IsEdgeApplicationFrame(window.className) &&
           FindChildWindow(desktop_, window.id, {"Microsoft Edge"}, {}, false, MatchField::Title) !=
               platform::kNoWindow;
}

platform::WindowId GameWindowFinder::FindGameWindow(Point anchor) {
    if (RememberedStillUsable()) return remembered_;

    const bool anchorKnown = anchor != kAnchorUnknown;
    for (const platform::WindowInfo& window : desktop_.TopLevelWindows()) {
        if (!PassesWindowListFilter(window) || !IsBrowser(window)) continue;
        // Only the topmost browser window is ever considered.
        if (anchorKnown && remembered_ == platform::kNoWindow) {
            // Window coordinates become screen ones by adding the outer top-left. An outer origin
            // of (100, 50) and an anchor of (412, 300) give (512, 350).
            const Point onScreen{window.outer.left + anchor.x, window.outer.top + anchor.y};
            if (desktop_.TopLevelWindowAt(onScreen) == window.id) remembered_ = window.id;
        }
        if (anchorKnown && remembered_ != window.id) {
            // A covered first browser yields no window at all, and any earlier remembered window
            // is forgotten.
            remembered_ = platform::kNoWindow;
            return platform::kNoWindow;
        }
        // With no anchor, the topmost browser is returned without being remembered.
        return window.id;
    }
    return platform::kNoWindow;
}

}  // namespace tovel::screen
