#include "platform/x11_desktop.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/wayland_browsers.h"
#include "platform/window_capture_plan.h"
#include "platform/x11_capture.h"
#include "platform/x11_connection.h"
#include "platform/x11_properties.h"

namespace tovel::platform {

namespace {

constexpr std::uint32_t kWindowManagerTimeoutMs = 1000;
constexpr long kSourcePager = 2;  // EWMH source indication: a pager or tool acting for the user
constexpr long kIconicState = 3;  // ICCCM WM_STATE value
// How long an answer of BrowserOutOfReach stands: reading the process table
// takes a few milliseconds, and a browser starting or ending is seen soon
// enough after this.
constexpr std::uint32_t kReachAnswerMs = 3000;

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

// The pointer's place and the logical buttons held, as the server has them.
struct PointerState {
    Point position;
    unsigned mask = 0;
};
std::optional<PointerState> QueryPointer(Display* display, Window root) {
    Window rootReturn = None, child = None;
    int x = 0, y = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    if (XQueryPointer(display, root, &rootReturn, &child, &x, &y, &winX, &winY, &mask) == 0) return std::nullopt;
    return PointerState{{x, y}, mask};
}

// The logical button each physical one sends (1-based), as the pointer
// mapping has it: swapped for left hands.
struct PointerMapping {
    unsigned char map[256] = {};
    int count = 0;
    unsigned LogicalOf(unsigned physical) const {
        return static_cast<int>(physical) <= count ? map[physical - 1] : physical;
    }
};
PointerMapping ReadPointerMapping(Display* display) {
    PointerMapping mapping;
    mapping.count = XGetPointerMapping(display, mapping.map, sizeof mapping.map);
    return mapping;
}

std::optional<Rect> Intersection(const Rect& a, const Rect& b) {
    const Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (r.left > r.right || r.top > r.bottom) return std::nullopt;
    return r;
}

unsigned ButtonNumber(MouseButton button) { return button == MouseButton::Left ? 1 : 3; }

struct ShownWindow {
    Window window;
    XWindowAttributes attributes;
};

// The root's viewable children as the server stacks them, top first: the
// manager's frames and override-redirect windows (menus, tooltips) alike.
std::vector<ShownWindow> ViewableRootChildrenTopFirst(Display* display, Window rootWindow) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, rootWindow, &root, &parent, &children, &count) == 0) return {};
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    std::vector<ShownWindow> shown;
    // XQueryTree answers bottom to top.
    for (unsigned i = count; i-- > 0;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
        shown.push_back({children[i], attributes});
    }
    return shown;
}

KeySym KeySymOf(Key key) {
    switch (key) {
        case Key::Shift: return XK_Shift_L;
        case Key::Control: return XK_Control_L;
        case Key::Digit0: return XK_0;
    }
    return NoSymbol;
}

}  // namespace

std::unique_ptr<X11Desktop> X11Desktop::Open(const char* displayName, CaptureFrom from) {
    auto connection = X11Connection::Open(displayName);
    if (!connection) return nullptr;
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(connection), from));
}

// Whether the root can be read is a fact of the server, asked once: a
// rootless server never starts keeping the screen, nor stops.
X11Desktop::X11Desktop(std::unique_ptr<X11Connection> connection, CaptureFrom from)
    : connection_(std::move(connection)),
      capture_(std::make_unique<X11ScreenCapture>(*connection_)),
      hasXTest_([this] {
          int event = 0, error = 0, major = 0, minor = 0;
          return XTestQueryExtension(connection_->display(), &event, &error, &major, &minor) == True;
      }()),
      captureFromWindows_(from == CaptureFrom::Windows || !RootWindowReadable(*connection_)),
      waylandSession_(IsWaylandSession(Environment("XDG_SESSION_TYPE"), Environment("WAYLAND_DISPLAY"))) {}

// The capture goes first: it detaches its shared memory through the connection.
X11Desktop::~X11Desktop() = default;

bool X11Desktop::UsesSharedMemoryCapture() const { return capture_->UsesSharedMemory(); }

Display* X11Desktop::display() const { return connection_->display(); }

template <typename Condition>
bool X11Desktop::WaitFor(Condition done, std::uint32_t timeoutMs) {
    const std::uint32_t start = TickCount();
    while (!done()) {
        if (TickCount() - start >= timeoutMs) return false;
        Sleep(5);
    }
    return true;
}

// --- Windows ----------------------------------------------------------------

std::vector<WindowId> X11Desktop::StackingTopFirst() {
    Display* display = connection_->display();
    const X11Atoms& atoms = connection_->atoms();
    // EWMH lists client windows bottom to top; the interface wants top first.
    auto list = ReadWordsProperty(display, connection_->root(), atoms.clientListStacking, XA_WINDOW);
    if (!list) list = ReadWordsProperty(display, connection_->root(), atoms.clientList, XA_WINDOW);
    if (!list) return {};
    return std::vector<WindowId>(list->rbegin(), list->rend());
}

bool X11Desktop::IsTopLevel(WindowId window) {
    // The manager's list lags behind: a window destroyed a moment ago may
    // still be named there, so ask the server first.
    XWindowAttributes attributes;
    if (XGetWindowAttributes(connection_->display(), static_cast<Window>(window), &attributes) == 0) return false;
    const auto stacking = StackingTopFirst();
    return std::find(stacking.begin(), stacking.end(), window) != stacking.end();
}

bool X11Desktop::IsMinimised(WindowId window) {
    Display* display = connection_->display();
    const X11Atoms& atoms = connection_->atoms();
    if (auto states = ReadWordsProperty(display, window, atoms.wmState, XA_ATOM)) {
        if (std::find(states->begin(), states->end(), atoms.wmStateHidden) != states->end()) return true;
    }
    const auto icccm = ReadWordsProperty(display, window, atoms.icccmWmState, atoms.icccmWmState);
    return icccm && !icccm->empty() && static_cast<long>((*icccm)[0]) == kIconicState;
}

bool X11Desktop::HasFixedSize(WindowId window) {
    const X11Atoms& atoms = connection_->atoms();
    const auto states = ReadWordsProperty(connection_->display(), window, atoms.wmState, XA_ATOM);
    if (!states) return false;
    return std::any_of(states->begin(), states->end(), [&](auto state) {
        return state == atoms.wmStateMaximizedVert || state == atoms.wmStateMaximizedHorz ||
               state == atoms.wmStateFullscreen;
    });
}

X11Desktop::FrameExtents X11Desktop::Extents(WindowId window) {
    const auto words = ReadWordsProperty(connection_->display(), window, connection_->atoms().frameExtents, XA_CARDINAL);
    if (!words || words->size() < 4) return {};
    return {static_cast<int>((*words)[0]), static_cast<int>((*words)[1]), static_cast<int>((*words)[2]),
            static_cast<int>((*words)[3])};
}

std::optional<WindowInfo> X11Desktop::Describe(WindowId id) {
    if (id == kNoWindow) return std::nullopt;
    Display* display = connection_->display();
    const auto window = static_cast<Window>(id);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
    int x = 0, y = 0;
    Window ignored = None;
    if (XTranslateCoordinates(display, window, connection_->root(), 0, 0, &x, &y, &ignored) == 0) return std::nullopt;

    WindowInfo info;
    info.id = id;
    WindowClassNames names = ReadWindowClassNames(display, window);
    info.className = std::move(names.className);
    info.instanceName = std::move(names.instance);
    // The plain name is asked for only where the UTF-8 one is missing: every
    // request is a round trip, and windows are described on every scan.
    auto title = ReadTextProperty(display, window, connection_->atoms().wmName, connection_->atoms().utf8String);
    if (!title) title = ReadTextProperty(display, window, XA_WM_NAME, XA_STRING);
    info.title = std::move(title).value_or("");
    const FrameExtents frame = Extents(window);
    info.outer = {x - frame.left, y - frame.top, x + attributes.width - 1 + frame.right,
                  y + attributes.height - 1 + frame.bottom};
    info.client = {x, y, x + attributes.width - 1, y + attributes.height - 1};
    info.minimised = IsMinimised(window);
    // A minimised window is unmapped by the manager but still the user's
    // window, as IsWindowVisible sees it on Windows.
    info.visible = attributes.map_state == IsViewable || info.minimised;
    // A window whose every request failed from here on has vanished meanwhile;
    // one request tells, where XGetWindowAttributes would make two.
    Window root = None;
    int left = 0, top = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(display, window, &root, &left, &top, &width, &height, &border, &depth) == 0) return std::nullopt;
    return info;
}

std::vector<WindowInfo> X11Desktop::TopLevelWindows() {
    std::vector<WindowInfo> list;
    for (WindowId window : StackingTopFirst()) {
        if (auto info = Describe(window)) list.push_back(std::move(*info));
    }
    return list;
}

void X11Desktop::CollectDescendants(WindowId parent, std::vector<WindowInfo>& out) {
    Window root = None, parentOfParent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(connection_->display(), parent, &root, &parentOfParent, &children, &count) == 0) return;
    const std::unique_ptr<Window, XFreeDeleter> owned(children);
    // XQueryTree answers bottom to top; siblings are listed top first, as the
    // top-level windows are.
    for (unsigned i = count; i-- > 0;) {
        auto info = Describe(children[i]);
        if (!info) continue;
        out.push_back(std::move(*info));
        CollectDescendants(children[i], out);
    }
}

std::vector<WindowInfo> X11Desktop::Descendants(WindowId parent) {
    std::vector<WindowInfo> list;
    if (parent != kNoWindow) CollectDescendants(parent, list);
    return list;
}

WindowId X11Desktop::RootChildOf(WindowId id) {
    auto window = static_cast<Window>(id);
    for (;;) {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(connection_->display(), window, &root, &parent, &children, &count) == 0) return kNoWindow;
        const std::unique_ptr<Window, XFreeDeleter> owned(children);
        if (parent == root || parent == None) return window;
        window = parent;
    }
}

// Asked of the server's stacking, not of the manager's list: menus, tooltips
// and notification bubbles are mapped past the manager (override-redirect),
// so no list names them, and yet they show and take a click where they are.
WindowId X11Desktop::TopLevelWindowAt(Point screen) {
    for (const ShownWindow& w : ViewableRootChildrenTopFirst(connection_->display(), connection_->root())) {
        const XWindowAttributes& a = w.attributes;
        const int border = a.border_width;
        const Rect area{a.x, a.y, a.x + a.width + 2 * border - 1, a.y + a.height + 2 * border - 1};
        if (!area.Contains(screen)) continue;
        // A frame stands for the client inside it, the window the lists name.
        for (WindowId client : StackingTopFirst()) {
            if (RootChildOf(client) == w.window) return client;
        }
        return w.window;
    }
    return kNoWindow;
}

WindowId X11Desktop::ForegroundWindow() {
    const auto active = ReadWordsProperty(connection_->display(), connection_->root(), connection_->atoms().activeWindow, XA_WINDOW);
    if (!active || active->empty()) return kNoWindow;
    return static_cast<WindowId>((*active)[0]);
}

bool X11Desktop::BringToFront(WindowId id) {
    if (id == kNoWindow || !IsTopLevel(id)) return false;
    Display* display = connection_->display();
    const auto window = static_cast<Window>(id);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = connection_->atoms().activeWindow;
    event.xclient.format = 32;
    event.xclient.data.l[0] = kSourcePager;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, connection_->root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XRaiseWindow(display, window);
    XFlush(display);
    return WaitFor([&] { return ForegroundWindow() == id; }, kWindowManagerTimeoutMs);
}

bool X11Desktop::ResizeWindow(WindowId id, Size outer) {
    if (id == kNoWindow || outer.width <= 0 || outer.height <= 0 || !IsTopLevel(id)) return false;
    // The manager keeps a maximised or full-screen window at its size and
    // ignores the request: say so now instead of waiting out the timeout.
    if (HasFixedSize(id)) return false;
    const auto window = static_cast<Window>(id);
    const FrameExtents frame = Extents(window);
    const int width = outer.width - frame.left - frame.right;
    const int height = outer.height - frame.top - frame.bottom;
    if (width <= 0 || height <= 0) return false;
    // A plain resize request leaves position and stacking alone; the manager
    // turns it into a ConfigureRequest of the size only.
    XResizeWindow(connection_->display(), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(connection_->display());
    return WaitFor(
        [&] {
            const auto info = Describe(id);
            return info && info->outer.Width() == outer.width && info->outer.Height() == outer.height;
        },
        kWindowManagerTimeoutMs);
}

// --- Capture ----------------------------------------------------------------

bool X11Desktop::CaptureScreen(Rect screenRect, Bitmap& out) {
    if (!IsCapturableArea(screenRect)) {
        out = Bitmap{};
        return false;
    }
    // The bitmap's storage is reused from one capture to the next; only the
    // parts beyond the screen need clearing, the rest is overwritten.
    out.width = screenRect.Width();
    out.height = screenRect.Height();
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    if (captureFromWindows_) {
        if (CaptureFromWindow(screenRect, out)) return true;
        out = Bitmap{};
        return false;
    }
    const Size screen = ScreenSize();
    const Rect whole{0, 0, screen.width - 1, screen.height - 1};
    const auto area = Intersection(screenRect, whole);
    if (!area || *area != screenRect) std::fill(out.pixels.begin(), out.pixels.end(), 0u);
    if (area && !capture_->CopyArea(*area, out, {area->left - screenRect.left, area->top - screenRect.top})) {
        out = Bitmap{};
        return false;
    }
    return true;
}

bool X11Desktop::CaptureScreenRows(Rect screenRect, PixelRowSink& sink) {
    // A rectangle wholly on a readable screen, the usual case, goes from the
    // shared segment to the sink; the rest through a Bitmap, black beyond the
    // screen or assembled from windows.
    if (!captureFromWindows_ && IsCapturableArea(screenRect)) {
        const Size screen = ScreenSize();
        if (Intersection(screenRect, {0, 0, screen.width - 1, screen.height - 1}) == screenRect) {
            return capture_->CopyAreaRows(screenRect, sink);
        }
    }
    return CaptureScreen(screenRect, rowsBitmap_) && HandOver(rowsBitmap_, sink);
}

// The candidates are the root's viewable children as the server stacks
// them: the manager's frames (which hold their clients' pixels), and
// override-redirect windows such as menus, which show where they are.
bool X11Desktop::CaptureFromWindow(const Rect& screenRect, Bitmap& out) {
    std::vector<CaptureCandidate> candidates;
    for (const ShownWindow& w : ViewableRootChildrenTopFirst(connection_->display(), connection_->root())) {
        const XWindowAttributes& a = w.attributes;
        if (a.c_class != InputOutput) continue;
        const int x = a.x + a.border_width;
        const int y = a.y + a.border_width;
        candidates.push_back({w.window, {x, y, x + a.width - 1, y + a.height - 1}});
    }
    std::fill(out.pixels.begin(), out.pixels.end(), 0u);
    const auto piece = PlanWindowCapture(candidates, screenRect, ScreenSize());
    // No window there: the bare desktop, which such a server shows black.
    if (!piece) return true;
    return capture_->CopyWindowArea(static_cast<Window>(piece->window), piece->source, out, piece->at);
}

// --- Wayland ----------------------------------------------------------------

std::vector<pid_t> X11Desktop::WindowProcesses() {
    std::vector<pid_t> processes;
    for (WindowId window : StackingTopFirst()) {
        const auto pid = ReadWordsProperty(connection_->display(), window, connection_->atoms().wmPid, XA_CARDINAL);
        if (pid && !pid->empty()) processes.push_back(static_cast<pid_t>((*pid)[0]));
    }
    std::sort(processes.begin(), processes.end());
    return processes;
}

bool X11Desktop::BrowserOutOfReach() {
    if (!waylandSession_) return false;
    const std::uint32_t now = TickCount();
    if (!reach_.known || now - reach_.tick >= kReachAnswerMs) {
        const auto browsers = WaylandBrowserProcesses("/proc", getuid());
        reach_ = {!browsers.empty() && AnyBrowserWithoutWindow(browsers, WindowProcesses()), now, true};
    }
    return reach_.outOfReach;
}

// --- Input ------------------------------------------------------------------

Point X11Desktop::CursorPosition() {
    const auto pointer = QueryPointer(connection_->display(), connection_->root());
    return pointer ? pointer->position : kNoPoint;
}

void X11Desktop::MoveCursor(Point screen) {
    if (!hasXTest_) return;
    XTestFakeMotionEvent(connection_->display(), connection_->screen(), screen.x, screen.y, CurrentTime);
    XSync(connection_->display(), False);
}

void X11Desktop::SendButton(MouseButton button, bool down) {
    if (!hasXTest_) return;
    XTestFakeButtonEvent(connection_->display(), ButtonNumber(button), down ? True : False, CurrentTime);
    XSync(connection_->display(), False);
}

void X11Desktop::SendKey(Key key, bool down) {
    if (!hasXTest_) return;
    const KeyCode code = XKeysymToKeycode(connection_->display(), KeySymOf(key));
    if (code == 0) return;
    XTestFakeKeyEvent(connection_->display(), code, down ? True : False, CurrentTime);
    XSync(connection_->display(), False);
}

void X11Desktop::PressButton(MouseButton button) { SendButton(button, true); }
void X11Desktop::ReleaseButton(MouseButton button) { SendButton(button, false); }
void X11Desktop::PressKey(Key key) { SendKey(key, true); }
void X11Desktop::ReleaseKey(Key key) { SendKey(key, false); }

bool X11Desktop::IsButtonDown(MouseButton button) {
    const auto pointer = QueryPointer(connection_->display(), connection_->root());
    if (!pointer) return false;
    // The pointer state holds logical buttons.
    switch (ReadPointerMapping(connection_->display()).LogicalOf(ButtonNumber(button))) {
        case 1: return (pointer->mask & Button1Mask) != 0;
        case 2: return (pointer->mask & Button2Mask) != 0;
        case 3: return (pointer->mask & Button3Mask) != 0;
        default: return false;
    }
}

bool X11Desktop::ButtonsSwapped() {
    const PointerMapping mapping = ReadPointerMapping(connection_->display());
    return mapping.count >= 3 && mapping.LogicalOf(1) == 3 && mapping.LogicalOf(3) == 1;
}

Size X11Desktop::ScreenSize() {
    // Asked of the server each time: Xlib's own figure is the size at
    // connection time, and RandR may have changed it since (a monitor
    // plugged in or out, a new resolution).
    Display* display = connection_->display();
    Window root = None;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(display, connection_->root(), &root, &x, &y, &width, &height, &border, &depth) == 0)
        return {DisplayWidth(display, connection_->screen()), DisplayHeight(display, connection_->screen())};
    return {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

// --- Time -------------------------------------------------------------------

std::uint32_t X11Desktop::TickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);  // wraps at 2^32, as the contract says
}

void X11Desktop::Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace tovel::platform
