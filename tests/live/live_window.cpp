// live_window: another program's window for the live tests. It stands where
// a person's other windows stand (in front of the game, over part of the
// page, or as the desktop beneath everything) and reports what the pointer
// did to it, one line each on stdout:
//   ready 0xID          mapped and listed by the window manager (a popup:
//                       mapped)
//   enter X Y           the pointer came onto it (screen coordinates)
//   press B X Y         mouse button B went down on it
//   release B X Y
// Usage: live_window WxH+X+Y [--above] [--no-focus] [--desktop] [--popup]
//                    [--title T]
//   --above     kept above other windows (_NET_WM_STATE_ABOVE)
//   --no-focus  never takes the keyboard focus (WM_HINTS input false)
//   --desktop   a desktop window: beneath every other window
//   --popup     not managed at all (override-redirect), as menus, tooltips
//               and notification bubbles are
// Runs until it is signalled or its X server goes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

struct Options {
    int width = 0, height = 0, x = 0, y = 0;
    bool above = false;
    bool noFocus = false;
    bool desktop = false;
    bool popup = false;
    std::string title = "live window";
};

bool Parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    unsigned width = 0, height = 0;
    const int mask = XParseGeometry(argv[1], &o.x, &o.y, &width, &height);
    if ((mask & (WidthValue | HeightValue | XValue | YValue)) != (WidthValue | HeightValue | XValue | YValue)) {
        return false;
    }
    o.width = static_cast<int>(width);
    o.height = static_cast<int>(height);
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--above") o.above = true;
        else if (arg == "--no-focus") o.noFocus = true;
        else if (arg == "--desktop") o.desktop = true;
        else if (arg == "--popup") o.popup = true;
        else if (arg == "--title" && i + 1 < argc) o.title = argv[++i];
        else return false;
    }
    return true;
}

void SetAtomProperty(Display* display, Window window, const char* property, const char* value) {
    Atom atom = XInternAtom(display, value, False);
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&atom), 1);
}

// Window manager hints are read when the window is mapped, so all of them
// go on before.
void Describe(Display* display, Window window, const Options& o) {
    XStoreName(display, window, o.title.c_str());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(o.title.c_str()), static_cast<int>(o.title.size()));
    XClassHint classHint{const_cast<char*>("live_window"), const_cast<char*>("LiveWindow")};
    XSetClassHint(display, window, &classHint);
    // A position the user asked for: the manager puts the window there.
    XSizeHints size{};
    size.flags = USPosition | USSize;
    size.x = o.x;
    size.y = o.y;
    size.width = o.width;
    size.height = o.height;
    XSetWMNormalHints(display, window, &size);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = o.noFocus ? False : True;
    XSetWMHints(display, window, &hints);
    if (o.above) SetAtomProperty(display, window, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    // No frame: the window covers exactly the rectangle it was given.
    struct {
        unsigned long flags, functions, decorations;
        long inputMode;
        unsigned long status;
    } motif{2, 0, 0, 0, 0};  // MWM_HINTS_DECORATIONS, none
    const Atom motifHints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&motif), 5);
    SetAtomProperty(display, window, "_NET_WM_WINDOW_TYPE",
                    o.desktop ? "_NET_WM_WINDOW_TYPE_DESKTOP" : "_NET_WM_WINDOW_TYPE_NORMAL");
}

bool Managed(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) != Success || data == nullptr) {
        return false;
    }
    bool found = false;
    const auto* windows = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) found = found || windows[i] == window;
    XFree(data);
    return found;
}

void Report(const char* what, int button, int x, int y) {
    if (button > 0) std::printf("%s %d %d %d\n", what, button, x, y);
    else std::printf("%s %d %d\n", what, x, y);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: live_window WxH+X+Y [--above] [--no-focus] [--desktop] [--popup] [--title T]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "live_window: cannot open the X display\n");
        return 1;
    }
    const int screen = DefaultScreen(display);
    // A colour no page of the game uses, so a capture shows where it stands.
    const unsigned long fill = o.desktop ? 0x303840 : 0xd040d0;
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), o.x, o.y,
                                              static_cast<unsigned>(o.width), static_cast<unsigned>(o.height), 0, 0,
                                              fill);
    if (o.popup) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        XChangeWindowAttributes(display, window, CWOverrideRedirect, &attributes);
    }
    Describe(display, window, o);
    XSelectInput(display, window, ButtonPressMask | ButtonReleaseMask | EnterWindowMask | StructureNotifyMask);
    XMapWindow(display, window);
    XFlush(display);

    bool mapped = false;
    bool ready = false;
    for (;;) {
        if (!ready && XPending(display) == 0) {
            // Mapped is not yet managed: wait until the manager lists it.
            if (o.popup ? mapped : Managed(display, window)) {
                ready = true;
                std::printf("ready 0x%lx\n", window);
                std::fflush(stdout);
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type) {
            case MapNotify: mapped = true; break;
            case EnterNotify: Report("enter", 0, event.xcrossing.x_root, event.xcrossing.y_root); break;
            case ButtonPress: Report("press", static_cast<int>(event.xbutton.button), event.xbutton.x_root, event.xbutton.y_root); break;
            case ButtonRelease:
                Report("release", static_cast<int>(event.xbutton.button), event.xbutton.x_root, event.xbutton.y_root);
                break;
            default: break;
        }
    }
}
