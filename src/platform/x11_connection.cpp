#include "platform/x11_connection.h"

namespace tovel::platform {

namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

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
    atoms.icccmWmState = intern("WM_STATE");
    atoms.moveResizeWindow = intern("_NET_MOVERESIZE_WINDOW");
    return atoms;
}

}  // namespace

std::unique_ptr<X11Connection> X11Connection::Open(const char* displayName) {
    Display* display = XOpenDisplay(displayName);
    if (display == nullptr) return nullptr;
    const ErrorHandler previous = XSetErrorHandler(IgnoreError);
    return std::unique_ptr<X11Connection>(new X11Connection(display, previous));
}

X11Connection::X11Connection(Display* display, ErrorHandler previous)
    : display_(display), previousHandler_(previous), atoms_(InternAtoms(display)) {}

X11Connection::~X11Connection() {
    XCloseDisplay(display_);
    XSetErrorHandler(previousHandler_);
}

}  // namespace tovel::platform
