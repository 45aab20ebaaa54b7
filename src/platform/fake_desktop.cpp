/*
 * An in-memory desktop for tests: windows live in a list of id-and-window entries, and the ids of
 * top-level windows also sit in a stacking order with the front window first. Tests build the
 * scene with AddWindow, RemoveWindow, Raise and the setters, then the Desktop operations answer
 * from that state. A capture is painted afresh each time: background first, then each top-level
 * window and its children from the back of the stack to the front. Input acts on no window: each
 * event is stamped with the virtual tick, recorded and passed to an optional hook, and Sleep only
 * advances that tick, so waits take no real time.
 */
#include "platform/fake_desktop.h"

#include <algorithm>
#include <utility>

#include "platform/png_file.h"

namespace tovel::platform {

namespace {

Point Clamp(Point p, Size screen) {
    // The upper bound is max(0, size - 1) so that std::clamp never gets a bound below its lower
    // one on a zero-sized screen; on 1920 x 1080, (2000, -5) becomes (1919, 0).
    return {std::clamp(p.x, 0, std::max(0, screen.width - 1)), std::clamp(p.y, 0, std::max(0, screen.height - 1))};
}

// Copies `image` with its top-left corner at `origin`, clipped to `clip`
// (screen coordinates) and to the screen itself.
void Blit(const Bitmap& image, Point origin, const Rect& clip, Bitmap& screen) {
    // Intersects the image, the clip and the screen. An image 100 wide at origin.x = -30 gives
    // left = 0, so copying starts at image column 30. An empty vertical range simply runs no rows.
    const std::int32_t left = std::max({clip.left, origin.x, 0});
    const std::int32_t top = std::max({clip.top, origin.y, 0});
    const std::int32_t right = std::min({clip.right, origin.x + image.width - 1, screen.width - 1});
    const std::int32_t bottom = std::min({clip.bottom, origin.y + image.height - 1, screen.height - 1});
    if (left > right) return;
    // Row by row: tests and benchmarks capture whole windows many times.
    for (std::int32_t y = top; y <= bottom; ++y) {
        // Both offsets are non-negative, since left >= origin.x and top >= origin.y.
        const auto from = image.pixels.begin() +
                          static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y - origin.y) * static_cast<std::size_t>(image.width) +
                                                      static_cast<std::size_t>(left - origin.x));
        const auto to = screen.pixels.begin() +
                        static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) +
                                                    static_cast<std::size_t>(left));
        std::copy(from, from + (right - left + 1), to);
    }
}

void Fill(const Rect& area, std::uint32_t colour, Bitmap& screen) {
    const std::int32_t left = std::max(area.left, 0);
    const std::int32_t top = std::max(area.top, 0);
    const std::int32_t right = std::min(area.right, screen.width - 1);
    const std::int32_t bottom = std::min(area.bottom, screen.height - 1);
    if (left > right) return;
    for (std::int32_t y = top; y <= bottom; ++y) {
        const auto row = screen.pixels.begin() +
                         static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * static_cast<std::size_t>(screen.width) +
                                                     static_cast<std::size_t>(left));
        std::fill(row, row + (right - left + 1), colour);
    }
}

}  // namespace

FakeDesktop::FakeDesktop(Size screen) : screen_(screen) {}

// --- Building the scene -----------------------------------------------------

WindowId FakeDesktop::AddWindow(FakeWindow window) {
    // A parent that does not exist turns the window into a top-level one instead of leaving it
    // dangling.
    if (window.parent != kNoWindow && Find(window.parent) == nullptr) window.parent = kNoWindow;
    const WindowId id = nextId_++;
    const bool topLevel = window.parent == kNoWindow;
    windows_.push_back({id, std::move(window)});
    // A new top-level window goes to the front of the stacking order; children never enter it.
    if (topLevel) stacking_.insert(stacking_.begin(), id);
    return id;
}

void FakeDesktop::RemoveWindow(WindowId window) {
    // The child ids are copied first: ChildrenOf returns pointers into windows_, which the
    // recursive removals and erase_if invalidate. The whole subtree goes, deepest first.
    std::vector<WindowId> children;
    for (const Entry* child : ChildrenOf(window)) children.push_back(child->id);
    for (WindowId child : children) RemoveWindow(child);
    std::erase_if(windows_, [window](const Entry& e) { return e.id == window; });
    std::erase(stacking_, window);
    if (foreground_ == window) foreground_ = kNoWindow;
}

FakeWindow* FakeDesktop::Window(WindowId window) {
    Entry* entry = Find(window);
    return entry != nullptr ? &entry->window : nullptr;
}

bool FakeDesktop::LoadWindowImage(WindowId window, const std::string& pngPath) {
    FakeWindow* target = Window(window);
    if (target == nullptr) return false;
    Bitmap image;
    // The old image stays when the file cannot be read.
    if (!ReadPngFile(pngPath, image)) return false;
    target->image = std::move(image);
    return true;
}

void FakeDesktop::Raise(WindowId window) {
    // Only top-level windows are in stacking_, so raising a child or an unknown id does nothing.
    if (std::find(stacking_.begin(), stacking_.end(), window) == stacking_.end()) return;
    std::erase(stacking_, window);
    stacking_.insert(stacking_.begin(), window);
}

// An unknown id clears the foreground. The window is not raised, and it may be a child.
void FakeDesktop::SetForeground(WindowId window) { foreground_ = Find(window) != nullptr ? window : kNoWindow; }

void FakeDesktop::SetBackground(Bitmap background) { background_ = std::move(background); }

void FakeDesktop::SetRefuseRequests(bool refuse) { refuseRequests_ = refuse; }

// --- The user's hand and the clock ------------------------------------------

void FakeDesktop::SetPhysicalButton(MouseButton button, bool down) {
    (button == MouseButton::Left ? physicalLeft_ : physicalRight_) = down;
}

void FakeDesktop::SetButtonsSwapped(bool swapped) { swapped_ = swapped; }

void FakeDesktop::SetTick(std::uint32_t tick) { tick_ = tick; }

// The tick wraps at 2^32 like a real tick count, which is why elapsed times are computed by
// unsigned subtraction.
void FakeDesktop::AdvanceClock(std::uint32_t milliseconds) { tick_ += milliseconds; }

void FakeDesktop::SetInputHook(InputHook hook) { hook_ = std::move(hook); }

// --- Queries ----------------------------------------------------------------

FakeDesktop::Entry* FakeDesktop::Find(WindowId window) {
    // The non-const lookup reuses the const one; the entry it returns belongs to the non-const
    // windows_.
    return const_cast<Entry*>(std::as_const(*this).Find(window));
}

const FakeDesktop::Entry* FakeDesktop::Find(WindowId window) const {
    const auto it = std::find_if(windows_.begin(), windows_.end(), [window](const Entry& e) { return e.id == window; });
    return it != windows_.end() ? &*it : nullptr;
}

WindowInfo FakeDesktop::Info(const Entry& entry) const {
    bool visible = true;
    // Visibility is combined up the parent chain, as Desktop requires for a child. Minimised is
    // the window's own flag only. A window with no client rectangle reports its outer one.
    for (const Entry* e = &entry; e != nullptr; e = e->window.parent == kNoWindow ? nullptr : Find(e->window.parent)) {
        visible = visible && e->window.visible;
    }
    return {entry.id,
            entry.window.className,
            entry.window.title,
            entry.window.outer,
            visible,
            entry.window.minimised,
            entry.window.client.value_or(entry.window.outer),
            entry.window.instanceName};
}

// A window shows when it and every ancestor are visible and not minimised.
bool FakeDesktop::ShowsOnScreen(const Entry& entry) const {
    for (const Entry* e = &entry; e != nullptr; e = e->window.parent == kNoWindow ? nullptr : Find(e->window.parent)) {
        if (!e->window.visible || e->window.minimised) return false;
    }
    return true;
}

std::vector<const FakeDesktop::Entry*> FakeDesktop::ChildrenOf(WindowId parent) const {
    std::vector<const Entry*> children;
    for (const Entry& e : windows_) {
        // With parent == kNoWindow this returns nothing rather than every top-level window.
        if (e.window.parent == parent && parent != kNoWindow) children.push_back(&e);
    }
    return children;
}

void FakeDesktop::CollectDescendants(WindowId parent, std::vector<WindowInfo>& out) const {
    for (const Entry* child : ChildrenOf(parent)) {
        out.push_back(Info(*child));
        CollectDescendants(child->id, out);
    }
}

std::vector<WindowInfo> FakeDesktop::TopLevelWindows() {
    std::vector<WindowInfo> list;
    // Dereferencing is sound because RemoveWindow erases an id from windows_ and stacking_
    // together.
    for (WindowId id : stacking_) list.push_back(Info(*Find(id)));
    return list;
}

std::vector<WindowInfo> FakeDesktop::Descendants(WindowId parent) {
    std::vector<WindowInfo> list;
    if (Find(parent) != nullptr) CollectDescendants(parent, list);
    return list;
}

std::optional<WindowInfo> FakeDesktop::Describe(WindowId window) {
    const Entry* entry = Find(window);
    if (entry == nullptr) return std::nullopt;
    return Info(*entry);
}

WindowId FakeDesktop::TopLevelWindowAt(Point screen) {
    for (WindowId id : stacking_) {
        const Entry& entry = *Find(id);
        // Only the top-level rectangle is tested: a child reaching outside its parent does not
        // catch the point.
        if (ShowsOnScreen(entry) && entry.window.outer.Contains(screen)) return id;
    }
    return kNoWindow;
}

WindowId FakeDesktop::ForegroundWindow() { return foreground_; }

// --- Requests ---------------------------------------------------------------

bool FakeDesktop::BringToFront(WindowId window) {
    Entry* entry = Find(window);
    // Unlike a real platform, the change takes effect at once: the window is restored, raised and
    // made the foreground window.
    if (entry == nullptr || entry->window.parent != kNoWindow || refuseRequests_) return false;
    entry->window.minimised = false;
    Raise(window);
    foreground_ = window;
    return true;
}

bool FakeDesktop::ResizeWindow(WindowId window, Size outer) {
    // Every request is counted, but resizeCount_ counts only the granted ones. The top-left corner
    // stays: width 800 at left 100 gives right 899.
    ++resizeRequests_;
    Entry* entry = Find(window);
    if (entry == nullptr || entry->window.parent != kNoWindow || refuseRequests_ || outer.width <= 0 || outer.height <= 0) return false;
    Rect& r = entry->window.outer;
    r.right = r.left + outer.width - 1;
    r.bottom = r.top + outer.height - 1;
    ++resizeCount_;
    return true;
}

// --- Capture ----------------------------------------------------------------

void FakeDesktop::PaintTree(const Entry& entry, Point origin, Bitmap& out) const {
    // A hidden or minimised window hides its whole subtree.
    if (!entry.window.visible || entry.window.minimised) return;
    const Rect& outer = entry.window.outer;
    const Rect inOut{outer.left - origin.x, outer.top - origin.y, outer.right - origin.x, outer.bottom - origin.y};
    // The fill shows only where the image does not reach: right of it and below it.
    const Bitmap& image = entry.window.image;
    // For a 600 x 400 image in an 800 x 600 window, one fill covers columns 600..799 and the other
    // rows 400..599. An empty image (width 0) gets the fill everywhere.
    Fill({inOut.left + std::max(image.width, 0), inOut.top, inOut.right, inOut.bottom}, entry.window.fill, out);
    Fill({inOut.left, inOut.top + std::max(image.height, 0), inOut.right, inOut.bottom}, entry.window.fill, out);
    // The blit is clipped to the window's rectangle, so an image larger than its window does not
    // spill out.
    Blit(image, {inOut.left, inOut.top}, inOut, out);
    // Children paint after their parent, over it, in the order they were added.
    for (const Entry* child : ChildrenOf(entry.id)) PaintTree(*child, origin, out);
}

void FakeDesktop::ComposeInto(const Rect& area, Bitmap& out) const {
    out.width = area.Width();
    out.height = area.Height();
    const std::size_t count = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height);
    // Parts of the area outside the screen stay black. The area starts
    // black too, unless one window covers all of it that the screen shows:
    // a capture of a whole window then copies its pixels once, as a real
    // desktop's would.
    const Rect onScreen{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, screen_.width - 1),
                        std::min(area.bottom, screen_.height - 1)};
    // Fills and image together paint every pixel of a shown top-level window, and the strips
    // outside the screen are blacked below. So when one window covers the on-screen part, the
    // buffer can skip zeroing.
    const bool covered = std::any_of(stacking_.begin(), stacking_.end(), [&](WindowId id) {
        const FakeWindow& w = Find(id)->window;
        return w.visible && !w.minimised && w.outer.left <= onScreen.left && w.outer.top <= onScreen.top &&
               w.outer.right >= onScreen.right && w.outer.bottom >= onScreen.bottom;
    });
    if (covered) out.pixels.resize(count);
    else out.pixels.assign(count, 0);
    // The screen's rectangle in capture coordinates: for an area starting at x = 100, screen
    // column 0 lands at -100.
    const Rect screenInOut{-area.left, -area.top, screen_.width - 1 - area.left, screen_.height - 1 - area.top};
    Blit(background_, {screenInOut.left, screenInOut.top}, screenInOut, out);
    // Windows are painted from the back to the front, so front windows overwrite those behind
    // them.
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) PaintTree(*Find(*it), {area.left, area.top}, out);
    // Windows may reach past the screen's edge; the screen shows nothing there.
    const auto blackOutside = [&](const Rect& r) { Fill(r, 0, out); };
    // Fill clips each strip to the capture, so a strip of negative or zero size paints nothing.
    blackOutside({0, 0, out.width - 1, screenInOut.top - 1});
    blackOutside({0, screenInOut.bottom + 1, out.width - 1, out.height - 1});
    blackOutside({0, 0, screenInOut.left - 1, out.height - 1});
    blackOutside({screenInOut.right + 1, 0, out.width - 1, out.height - 1});
}

Bitmap FakeDesktop::ComposeScreen() const {
    Bitmap screen;
    // Composes the whole screen without touching captureCount_.
    ComposeInto({0, 0, screen_.width - 1, screen_.height - 1}, screen);
    return screen;
}

bool FakeDesktop::CaptureScreen(Rect screenRect, Bitmap& out) {
    // A refused area leaves out empty and is not counted as a capture.
    if (!IsCapturableArea(screenRect)) {
        out = Bitmap{};
        return false;
    }
    ++captureCount_;
    ComposeInto(screenRect, out);
    return true;
}

bool FakeDesktop::CaptureScreenRows(Rect screenRect, PixelRowSink& sink) {
    // The same member bitmap is reused for every row capture and then passed to the sink through
    // HandOver.
    return CaptureScreen(screenRect, rowsBitmap_) && HandOver(rowsBitmap_, sink);
}

// --- Input ------------------------------------------------------------------

void FakeDesktop::Record(InputEvent event) {
    event.tick = tick_;
    events_.push_back(event);
    // inHook_ stops recursion: input that the hook itself sends is recorded but does not call the
    // hook again.
    if (!hook_ || inHook_) return;
    inHook_ = true;
    hook_(event, *this);
    inHook_ = false;
}

Point FakeDesktop::CursorPosition() { return cursor_; }

void FakeDesktop::MoveCursor(Point screen) {
    // The cursor is clamped to the screen, but the event records the point that was asked for.
    cursor_ = Clamp(screen, screen_);
    Record({InputEvent::Kind::Move, screen});
}

void FakeDesktop::PressButton(MouseButton button) { Record({InputEvent::Kind::ButtonDown, cursor_, button}); }

void FakeDesktop::ReleaseButton(MouseButton button) { Record({InputEvent::Kind::ButtonUp, cursor_, button}); }

void FakeDesktop::PressKey(Key key) { Record({InputEvent::Kind::KeyDown, cursor_, MouseButton::Left, key}); }

void FakeDesktop::ReleaseKey(Key key) { Record({InputEvent::Kind::KeyUp, cursor_, MouseButton::Left, key}); }

// Reports only what SetPhysicalButton set; presses sent through PressButton never read as down
// here.
bool FakeDesktop::IsButtonDown(MouseButton button) { return button == MouseButton::Left ? physicalLeft_ : physicalRight_; }

bool FakeDesktop::ButtonsSwapped() { return swapped_; }

Size FakeDesktop::ScreenSize() { return screen_; }

std::uint32_t FakeDesktop::TickCount() { return tick_; }

// Without blocking, each Sleep(1) in WaitPumping adds one tick, so the wait ends after exactly as
// many loops as milliseconds.
void FakeDesktop::Sleep(std::uint32_t milliseconds) { tick_ += milliseconds; }

}  // namespace tovel::platform
