#include "platform/x11_connection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tovel::platform {

namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The server went away (it ended, or the connection broke). Xlib cannot go
// on after this and ends the process once the handler returns, so say what
// happened first, in words, and end with the fault exit code. Nothing is
// half-written: the settings file is only ever replaced whole, and saves
// happen on the thread that made the failing call.
[[noreturn]] int ConnectionLost(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : "";
    std::fprintf(stderr, "%s: the connection to the X display %s was lost; stopping.\n",
                 program_invocation_short_name, name);
    std::fflush(stderr);
    std::_Exit(1);
}

X11Atoms InternAtoms(Display* display) {
    auto intern = [display](const char* name) { return XInternAtom(display, name, False); };
    X11Atoms atoms;
    atoms.clientListStacking = intern("_NET_CLIENT_LIST_STACKING");
    atoms.clientList = intern("_NET_CLIENT_LIST");
    atoms.activeWindow = intern("_NET_ACTIVE_WINDOW");
    atoms.wmName = intern("_NET_WM_NAME");
    atoms.utf8String = intern("UTF8_STRING");
    atoms.frameExtents = intern("_NET_FRAME_EXTENTS");
    atoms.wmState = intern("_NET_WM_STATE");
    atoms.wmStateHidden = intern("_NET_WM_STATE_HIDDEN");
    atoms.wmStateMaximizedVert = intern("_NET_WM_STATE_MAXIMIZED_VERT");
    atoms.wmStateMaximizedHorz = intern("_NET_WM_STATE_MAXIMIZED_HORZ");
    atoms.wmStateFullscreen = intern("_NET_WM_STATE_FULLSCREEN");
    atoms.icccmWmState = intern("WM_STATE");
    atoms.moveResizeWindow = intern("_NET_MOVERESIZE_WINDOW");
    atoms.wmPid = intern("_NET_WM_PID");
    return atoms;
}

}  // namespace

std::unique_ptr<X11Connection> X11Connection::Open(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) return nullptr;
    const ErrorHandler previous = XSetErrorHandler(IgnoreError);
    XSetIOErrorHandler(ConnectionLost);
    return std::unique_ptr<X11Connection>(new X11Connection(display, previous));
}

X11Connection::X11Connection(Display* display, ErrorHandler previous)
    : display_(display), previousHandler_(previous), atoms_(InternAtoms(display)) {}

X11Connection::~X11Connection() {
    XCloseDisplay(display_);
    XSetErrorHandler(previousHandler_);
}

}  // namespace tovel::platform
