/*
 * Runs a private X server with a window manager through shell scripts, and makes plain client
 * windows on it for tests. X11Session's constructor runs the start script with this process id and
 * parses the DISPLAY= and TOVEL_DESKTOP_STATE= lines it prints; the destructor hands that state
 * back to the stop script. TestWindow opens its own connection, creates, names and maps a window,
 * and then waits until the manager has framed and listed it and the screen shows its colour. The
 * helpers read a window's 32-bit properties and one root pixel for those waits.
 */
#include "x11_session.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace tovel::platform::testing {

namespace {

// This deleter lets the unique_ptr close a popen stream with pclose on every return path.
struct PipeCloser {
    void operator()(FILE* f) const {
        if (f != nullptr) pclose(f);
    }
};

// Returns everything the shell command writes to stdout, or an empty string if popen fails. Lines
// longer than the buffer are appended in pieces.
std::string Run(const std::string& command) {
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe) return {};
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) out += buffer;
    return out;
}

const std::string kScripts = TOVEL_SOURCE_DIR "/scripts/desktop/";

// The 32-bit items of a property, empty when it is missing.
std::vector<unsigned long> Words(Display* display, Window window, const char* name, Atom type, long most) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> words;
    // This reads from offset 0 without deleting the property, only when its type is `type` and its
    // format is 32. Xlib hands 32-bit items back as an array of longs, which is why they are read
    // as unsigned long.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, most, False, type, &actual, &format,
                           &count, &remaining, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        words.assign(items, items + count);
    }
    // The data is freed even when the type or format did not match.
    if (data != nullptr) XFree(data);
    return words;
}

// Framed, listed in the manager's stacking list and viewable: the window
// manager has taken the window over completely.
bool IsManaged(Display* display, Window window) {
    const auto stacking = Words(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW, 4096);
    XWindowAttributes attributes;
    // EWMH frame extents are exactly four numbers (left, right, top, bottom).
    return Words(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL, 4).size() == 4 &&
           std::find(stacking.begin(), stacking.end(), window) != stacking.end() &&
           XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The server fills the background itself; the screen shows the colour at
// the window's first pixel once it has. Read from the root window, where an
// on-screen pixel can always be read (reading a window's own pixels outside
// the screen is an X error, which ends the process).
bool ShowsColour(Display* display, Window window, std::uint32_t colour) {
    const Window root = DefaultRootWindow(display);
    int x = 0, y = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child)) return false;
    const int screen = DefaultScreen(display);
    // When the window's origin is off screen, its pixel cannot be read, so the check passes
    // instead of stalling the wait.
    if (x < 0 || y < 0 || x >= DisplayWidth(display, screen) || y >= DisplayHeight(display, screen)) return true;
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    // The mask keeps the low 24 bits to compare with 0x00RRGGBB. For example, 0xFF336699 reads as
    // 0x336699.
    const bool shows = (XGetPixel(image, 0, 0) & 0xFFFFFFu) == colour;
    XDestroyImage(image);
    return shows;
}

}  // namespace

X11Session::X11Session(const std::string& screen) {
    // The session ends by itself should this process be killed before stop.
    const std::string size = screen.empty() ? "" : " --size '" + screen + "'";
    // Stderr is merged so that the script's complaints end up in error_.
    std::istringstream lines(Run(kScripts + "start --owner " + std::to_string(::getpid()) + size + " 2>&1"));
    std::string line;
    while (std::getline(lines, line)) {
        // The 8 and 20 are the lengths of the two prefixes. Any other line is kept as error text.
        if (line.rfind("DISPLAY=", 0) == 0) display_ = line.substr(8);
        else if (line.rfind("TOVEL_DESKTOP_STATE=", 0) == 0) state_ = line.substr(20);
        else error_ += line + "\n";
    }
    // Without a state the session could not be stopped, so the display is dropped and Started()
    // reports false even if DISPLAY was printed.
    if (state_.empty()) display_.clear();
}

X11Session::~X11Session() {
    if (!state_.empty()) Run(kScripts + "stop --state '" + state_ + "'");
}

TestWindow::TestWindow(const std::string& display, const Options& options) {
    display_ = XOpenDisplay(display.c_str());
    // On failure window_ stays None and managed_ false, and the destructor does nothing.
    if (display_ == nullptr) return;
    const Window root = DefaultRootWindow(display_);
    // The border is 0 wide, and the background pixel is the colour, which is what makes the server
    // fill the window itself.
    window_ = XCreateSimpleWindow(display_, root, options.client.left, options.client.top,
                                  static_cast<unsigned>(options.client.Width()), static_cast<unsigned>(options.client.Height()),
                                  0, 0, options.colour);
    // XClassHint takes char*. The strings are only read.
    XClassHint hint{const_cast<char*>(options.instance.c_str()), const_cast<char*>(options.className.c_str())};
    XSetClassHint(display_, window_, &hint);
    if (!options.title.empty()) {
        XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False),
                        XInternAtom(display_, "UTF8_STRING", False), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(options.title.data()), static_cast<int>(options.title.size()));
    } else {
        XStoreName(display_, window_, options.latin1Title.c_str());
    }
    // Without a user-given position the manager would place the window itself.
    XSizeHints size{};
    size.flags = USPosition | USSize;
    size.x = options.client.left;
    size.y = options.client.top;
    size.width = options.client.Width();
    size.height = options.client.Height();
    XSetWMNormalHints(display_, window_, &size);
    XSelectInput(display_, window_, ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask);
    XMapWindow(display_, window_);
    // The sync sends every request before the polling below starts.
    XSync(display_, False);
    // Because of the &&, the colour is checked only after the window is managed.
    managed_ = Eventually([&] { return IsManaged(display_, window_); }) &&
               Eventually([&] { return ShowsColour(display_, window_, options.colour); });
}

TestWindow::~TestWindow() {
    if (display_ == nullptr) return;
    Destroy();
    XCloseDisplay(display_);
}

// No wait is needed here: a child is not managed by the window manager, and the sync makes it
// exist before its id is returned.
Window TestWindow::AddChild(Rect area, std::uint32_t colour, const std::string& className, Window parent) {
    const Window child = XCreateSimpleWindow(display_, parent != None ? parent : window_, area.left, area.top, static_cast<unsigned>(area.Width()),
                                             static_cast<unsigned>(area.Height()), 0, 0, colour);
    XClassHint hint{const_cast<char*>("child"), const_cast<char*>(className.c_str())};
    XSetClassHint(display_, child, &hint);
    XMapWindow(display_, child);
    XSync(display_, False);
    return child;
}

// XPending flushes output and counts queued events, so this never blocks.
bool TestWindow::NextEvent(XEvent& event) {
    if (XPending(display_) == 0) return false;
    XNextEvent(display_, &event);
    return true;
}

void TestWindow::Iconify() {
    // This asks the manager to iconify the window; the minimising happens later, on the manager's
    // side.
    XIconifyWindow(display_, window_, DefaultScreen(display_));
    XSync(display_, False);
}

void TestWindow::Destroy() {
    // A second call does nothing, which lets the destructor call Destroy after an explicit
    // Destroy.
    if (window_ == None) return;
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    window_ = None;
}

}  // namespace tovel::platform::testing
