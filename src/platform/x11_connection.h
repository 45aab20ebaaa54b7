#pragma once

#include <memory>
#include <string>

#include <X11/Xlib.h>

namespace tovel::platform {

// Frees what Xlib handed out (lists of children, property data).
struct XFreeDeleter {
    void operator()(void* p) const {
        if (p != nullptr) XFree(p);
    }
};

// The atoms the desktop reads and writes, interned once per connection.
struct X11Atoms {
    Atom clientListStacking = None;
    Atom clientList = None;
    Atom activeWindow = None;
    Atom wmName = None;
    Atom utf8String = None;
    Atom frameExtents = None;
    Atom wmState = None;         // _NET_WM_STATE
    Atom wmStateHidden = None;
    Atom wmStateMaximizedVert = None;
    Atom wmStateMaximizedHorz = None;
    Atom wmStateFullscreen = None;
    Atom icccmWmState = None;    // WM_STATE (ICCCM)
    Atom moveResizeWindow = None;
    Atom wmPid = None;           // _NET_WM_PID
};

// One connection to an X server, open for the object's lifetime.
//
// While it lives, Xlib's process-wide error handler is one that ignores
// every error: Xlib's default handler ends the process, and a window that
// vanishes between two requests (BadWindow) is an ordinary event here. The
// handler keeps no state at all; failures are seen instead through the
// status of the reply-carrying requests made afterwards (XGetWindowAttributes,
// XGetWindowProperty, XShmGetImage ...), which return failure when the
// server answered with an error. The previous handler is put back on close,
// so connections must be closed in the reverse order of opening.
//
// A lost connection (the server ended) cannot be recovered from in Xlib:
// the I/O error handler installed here says so on standard error and ends
// the process with exit code 1.
class X11Connection {
public:
    // Opens `displayName` (nullptr: $DISPLAY). Null when it cannot be opened.
    static std::unique_ptr<X11Connection> Open(const char* displayName = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }
    int screen() const { return DefaultScreen(display_); }
    const X11Atoms& atoms() const { return atoms_; }

private:
    using ErrorHandler = int (*)(Display*, XErrorEvent*);
    X11Connection(Display* display, ErrorHandler previous);

    Display* display_;
    ErrorHandler previousHandler_;
    X11Atoms atoms_;
};

}  // namespace tovel::platform
