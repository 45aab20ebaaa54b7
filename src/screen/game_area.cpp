// Identification of the game's screen and placement of the game area.
#include <array>

#include "image/rect_ops.h"
#include "screen/browser_windows.h"
#include "screen/game_screen.h"

#include "platform/mouse_buttons.h"
#include "screen/anchor.h"
#include "screen/page_area.h"

namespace tovel::screen {
namespace {

constexpr std::int32_t kHomeIconId = 988;
constexpr std::uint32_t kSettleMilliseconds = 3000;
constexpr std::int32_t kPageWidth = 824;
constexpr std::int32_t kPageHeight = 588;
constexpr std::int32_t kConflictPageHeight = 600;
constexpr int kLastHitCounter = 7;

// One identifying icon: the screen it marks and in which search regions it is
// looked for (bit n set: region counter n).
struct ScreenIcon {
    std::int32_t id;
    int screen;
    unsigned counters;
    int tolerance;
    int percent;
    std::int32_t anchorShiftX;
};

constexpr unsigned Counters(std::initializer_list<int> list) {
    unsigned bits = 0;
    for (int c : list) bits |= 1u << c;
    return bits;
}
constexpr unsigned kAnyCounter = Counters({1, 2, 3, 4, 5, 6, 7});

// The table's gear icon sits 27 pixels right of the anchor the slot offsets
// were measured from.
constexpr std::array<ScreenIcon, 7> kScreenIcons = {{
    {199, 1, Counters({2, 7}), 35, 10, 0},
    {190, 2, kAnyCounter, 35, 10, 0},
    {187, 3, Counters({1, 7}), 35, 10, 0},
    {184, 4, Counters({3, 7}), 35, 10, 0},
    {198, 4, Counters({3, 7}), 35, 10, 0},
    {157, 5, Counters({3, 7}), 65, 12, -27},
    {177, 5, Counters({3, 7}), 65, 12, -27},
}};

bool ClassTakesZoomReset(std::string_view className) {
    return Contains(className, "IEFrame") || Contains(className, "MozillaWindowClass") || IsChromeClass(className);
}

}  // namespace

bool GameScreen::PrimaryButtonHeld() { return platform::IsMouseButtonDown(desktop_, false); }

void GameScreen::LoseGameWindow() {
    contentWindow_ = platform::kNoWindow;
    homeSeen_ = false;
    found_ = false;
    anchor_ = kAnchorUnknown;
}

Rect GameScreen::SearchRegion(std::int32_t w, std::int32_t h) const {
    switch (regionCounter_) {
        case 1: return {0, 0, w / 2, h / 2};
        case 2: return {w / 2, 0, w, h / 2};
        case 3: return {0, h / 2, w / 2, h};
        case 4: return {w / 2, h / 2, w, h};
        case 5: return {w / 2 - 30, 0, w / 2 + 30, h};
        case 6: return {0, h / 2 - 30, w, h / 2 + 30};
        default: return {lastHit_.x - 25, lastHit_.y - 25, lastHit_.x + 25, lastHit_.y + 25};
    }
}

void GameScreen::PlaceAnchor(Point anchor, int screen) {
    anchor_ = anchor;
    slots_ = SlotRectsFromAnchor(anchor);
    screenNumber_ = screen;
    found_ = true;
}

bool GameScreen::FindGameArea() {
    if (PrimaryButtonHeld()) return found_;

    window_ = finder_.FindGameWindow(anchor_);
    const auto info = window_ == platform::kNoWindow ? std::nullopt : desktop_.Describe(window_);
    if (!info) {
        window_ = platform::kNoWindow;
        LoseGameWindow();
        return false;
    }
    // The reader's W and H: the window's size in pixels.
    const Size size{info->outer.Width(), info->outer.Height()};
    if (previousSize_ && *previousSize_ != size) found_ = false;
    previousSize_ = size;

    const std::uint32_t now = desktop_.TickCount();
    if (!started_) {
        started_ = true;
        settleStartTick_ = now;
    }
    if (window_ != previousWindow_) {
        contentWindow_ = platform::kNoWindow;
        homeSeen_ = false;
        found_ = false;
        isChromeClass_ = IsChromeClass(info->className);
        settling_ = true;
        settleStartTick_ = now;
    }
    PrepareBrowser(*info);
    previousWindow_ = window_;

    regionCounter_ = regionCounter_ + 1 >= kLastHitCounter ? 1 : regionCounter_ + 1;
    if (found_ && screenNumber_ != screen_id::kLobby && screenNumber_ != screen_id::kOutsidePage) {
        regionCounter_ = kLastHitCounter;
    }
    const Rect region = SearchRegion(size.width, size.height);

    if (!pixels_.CaptureWindowSnapshot(window_)) {
        LoseGameWindow();
        return false;
    }
    return Identify(region, size.width);
}

bool GameScreen::Identify(const Rect& region, std::int32_t width) {
    {
        ScopedChannelTolerance tolerance(pixels_, 45);
        const auto home = pixels_.FindTemplate(window_, kHomeIconId, {width - 60, 70, width, 375}, 15);
        homeSeen_ = home.has_value();
        if (home) homePoint_ = *home;
    }
    for (const ScreenIcon& icon : kScreenIcons) {
        if ((icon.counters & (1u << regionCounter_)) == 0) continue;
        ScopedChannelTolerance tolerance(pixels_, icon.tolerance);
        if (const auto hit = pixels_.FindTemplate(window_, icon.id, region, icon.percent)) {
            lastHit_ = *hit;
            PlaceAnchor({hit->x + icon.anchorShiftX, hit->y}, icon.screen);
            return true;
        }
    }
    // No game screen: a page outside the game, placed by where the lobby
    // showed its home icon.
    if (contentWindow_ != platform::kNoWindow && desktop_.Describe(contentWindow_)) {
        PlaceAnchor(homePoint_, homeSeen_ ? screen_id::kLobby : screen_id::kOutsidePage);
        return true;
    }
    anchor_ = kAnchorUnknown;
    found_ = false;
    return false;
}

// Only one preparation per call, and never while playing: a zoom reset or a
// resize under the player's clicks would move every target.
void GameScreen::PrepareBrowser(const platform::WindowInfo& window) {
    if (settling_ && desktop_.ForegroundWindow() == window.id &&
        desktop_.TickCount() - settleStartTick_ >= kSettleMilliseconds && !autoPlayOn_) {
        settling_ = false;
        if (ClassTakesZoomReset(window.className)) {
            desktop_.PressKey(platform::Key::Control);
            desktop_.PressKey(platform::Key::Digit0);
            desktop_.ReleaseKey(platform::Key::Digit0);
            desktop_.ReleaseKey(platform::Key::Control);
        }
        return;
    }
    if (homeSeen_ && !autoPlayOn_ && IsChromeClass(window.className)) AdjustContentSize(window);
}

void GameScreen::AdjustContentSize(const platform::WindowInfo& window) {
    const auto page = FindPageArea(desktop_, window);
    if (!page) return;
    const Rect& r = window.outer;
    const Rect& c = page->rect;
    std::int32_t target = kPageHeight;
    if (page->kind == PageArea::Kind::RenderWidget) {
        contentWindow_ = window.id;
    } else {
        target = r.top + homePoint_.y - c.top + 508;
    }
    const std::int32_t newWidth = r.Width() - c.Width() + kPageWidth;
    const std::int32_t newHeight = r.Height() - c.Height() + target;

    if (c.Height() == target) {
        if (c.Width() > kPageWidth) RequestResize(window, {newWidth - 5, r.Height()});
        else if (c.Width() < kPageWidth) RequestResize(window, {newWidth, r.Height()});
        return;
    }
    // Another tool sizing the same window leaves a 600-pixel page behind; give
    // way to it instead of fighting over the size forever.
    if (adjustedBefore_ && c.Height() == kConflictPageHeight) {
        conflicts_.ReportConflict();
        return;
    }
    // Only a size we really set makes a later 600-pixel page another tool's doing.
    if (RequestResize(window, {newWidth - 5, newHeight})) adjustedBefore_ = true;
}

bool GameScreen::RequestResize(const platform::WindowInfo& window, Size outer) {
    const bool refusedBefore = refusedResize_ && refusedResize_->window == window.id &&
                               refusedResize_->outer == window.outer && refusedResize_->asked == outer;
    if (refusedBefore) return false;
    if (desktop_.ResizeWindow(window.id, outer)) {
        refusedResize_.reset();
        return true;
    }
    refusedResize_ = RefusedResize{window.id, window.outer, outer};
    return false;
}

}  // namespace tovel::screen
