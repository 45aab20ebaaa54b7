#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace tovel::platform {

// One synthesized input event as the fake desktop received it.
struct InputEvent {
    enum class Kind { Move, ButtonDown, ButtonUp, KeyDown, KeyUp };

    Kind kind = Kind::Move;
    Point position;  // Move: the point asked for; otherwise the cursor then
    MouseButton button = MouseButton::Left;  // ButtonDown / ButtonUp only
    Key key = Key::Shift;                    // KeyDown / KeyUp only
    std::uint32_t tick = 0;                  // virtual clock when it arrived

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

// What a test describes when it adds a window.
struct FakeWindow {
    std::string className;
    std::string title;
    Rect outer;                  // screen coordinates, inclusive
    std::optional<Rect> client;  // defaults to `outer`: no frame
    std::string instanceName;
    bool visible = true;
    bool minimised = false;
    WindowId parent = kNoWindow;  // kNoWindow: a top-level window
    // Painted at the window's top-left corner and clipped to `outer`; the
    // rest of the window shows `fill`.
    Bitmap image;
    std::uint32_t fill = 0x00FFFFFF;
};

// An in-memory desktop for tests: windows with a stacking order, a screen
// composed from the windows' images, a record of every input event, a virtual
// clock that only Sleep and AdvanceClock move, and settable physical button
// state. Not thread-safe, like the interface it implements.
class FakeDesktop final : public Desktop {
public:
    using InputHook = std::function<void(const InputEvent&, FakeDesktop&)>;

    explicit FakeDesktop(Size screen = {1280, 1024});

    // --- Building the scene -------------------------------------------------

    // Adds a window on top of its siblings (a top-level window goes to the top
    // of the stacking order) and returns its id. A window whose parent does
    // not exist is added as top-level.
    WindowId AddWindow(FakeWindow window);
    // Removes the window and all its descendants; later calls see them gone.
    void RemoveWindow(WindowId window);
    // Direct access for a test to change a window's facts; nullptr when gone.
    // The pointer is valid until the next AddWindow or RemoveWindow; the
    // parent must not be changed through it.
    FakeWindow* Window(WindowId window);
    // Loads the window's image from a PNG file; false when unreadable.
    bool LoadWindowImage(WindowId window, const std::string& pngPath);
    // Moves a top-level window to the top of the stacking order without
    // changing the foreground window.
    void Raise(WindowId window);
    void SetForeground(WindowId window);
    // The picture of the bare desktop, drawn at (0, 0) under every window.
    void SetBackground(Bitmap background);
    // While set, BringToFront and ResizeWindow are refused (return false).
    void SetRefuseRequests(bool refuse);
    // What BrowserOutOfReach answers; false until set.
    void SetBrowserOutOfReach(bool outOfReach) { browserOutOfReach_ = outOfReach; }

    // --- The user's hand and the clock --------------------------------------

    void SetPhysicalButton(MouseButton button, bool down);
    void SetButtonsSwapped(bool swapped);
    void SetTick(std::uint32_t tick);
    void AdvanceClock(std::uint32_t milliseconds);

    // --- What happened ------------------------------------------------------

    const std::vector<InputEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }
    // Called after every input event has been recorded and applied, so the
    // test can change the screen or the windows in answer to a click. Events
    // the hook itself sends are recorded but do not call it again.
    void SetInputHook(InputHook hook);
    int CaptureCount() const { return captureCount_; }
    int ResizeCount() const { return resizeCount_; }
    // Every resize asked for, refused ones included.
    int ResizeRequests() const { return resizeRequests_; }
    // The whole screen as composed now.
    Bitmap ComposeScreen() const;

    // --- Desktop ------------------------------------------------------------

    std::vector<WindowInfo> TopLevelWindows() override;
    std::vector<WindowInfo> Descendants(WindowId parent) override;
    std::optional<WindowInfo> Describe(WindowId window) override;
    WindowId TopLevelWindowAt(Point screen) override;
    WindowId ForegroundWindow() override;
    bool BringToFront(WindowId window) override;
    bool ResizeWindow(WindowId window, Size outer) override;
    bool CaptureScreen(Rect screenRect, Bitmap& out) override;
    // Composes into a picture kept from capture to capture, as a real
    // desktop captures into a buffer of its own, and hands that over.
    bool CaptureScreenRows(Rect screenRect, PixelRowSink& sink) override;
    Point CursorPosition() override;
    void MoveCursor(Point screen) override;
    void PressButton(MouseButton button) override;
    void ReleaseButton(MouseButton button) override;
    void PressKey(Key key) override;
    void ReleaseKey(Key key) override;
    bool IsButtonDown(MouseButton button) override;
    bool ButtonsSwapped() override;
    Size ScreenSize() override;
    bool BrowserOutOfReach() override { return browserOutOfReach_; }
    std::uint32_t TickCount() override;
    void Sleep(std::uint32_t milliseconds) override;

private:
    struct Entry {
        WindowId id;
        FakeWindow window;
    };

    Entry* Find(WindowId window);
    const Entry* Find(WindowId window) const;
    WindowInfo Info(const Entry& entry) const;
    bool ShowsOnScreen(const Entry& entry) const;
    // Children of `parent` in the order they were added (bottom first).
    std::vector<const Entry*> ChildrenOf(WindowId parent) const;
    void CollectDescendants(WindowId parent, std::vector<WindowInfo>& out) const;
    // Paints the window and its children into `out`, whose pixel (0, 0) shows
    // screen point `origin`.
    void PaintTree(const Entry& entry, Point origin, Bitmap& out) const;
    // The screen inside `area` (screen coordinates) into `out`, reusing its storage.
    void ComposeInto(const Rect& area, Bitmap& out) const;
    void Record(InputEvent event);

    Size screen_;
    Bitmap background_;
    std::vector<Entry> windows_;        // creation order
    std::vector<WindowId> stacking_;    // top-level windows, top first
    WindowId nextId_ = 1;
    WindowId foreground_ = kNoWindow;
    bool refuseRequests_ = false;
    bool browserOutOfReach_ = false;
    int resizeRequests_ = 0;
    Point cursor_;
    bool physicalLeft_ = false;
    bool physicalRight_ = false;
    bool swapped_ = false;
    std::uint32_t tick_ = 0;
    std::vector<InputEvent> events_;
    InputHook hook_;
    bool inHook_ = false;
    int captureCount_ = 0;
    int resizeCount_ = 0;
    Bitmap rowsBitmap_;
};

}  // namespace tovel::platform
