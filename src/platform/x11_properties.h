#pragma once

#include <optional>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace tovel::platform {

// Reading window properties. Every function answers nullopt when the window
// is gone or the property is absent or of another type; the memory Xlib
// hands out is freed before returning.

// A property of format 32 (CARDINAL, WINDOW, ATOM ...) as its list of values.
std::optional<std::vector<unsigned long>> ReadWordsProperty(Display* display, Window window, Atom property, Atom type);

// A text property: `type` UTF8_STRING for _NET_WM_NAME, XA_STRING for WM_NAME
// (Latin-1, converted to UTF-8).
std::optional<std::string> ReadTextProperty(Display* display, Window window, Atom property, Atom type);

// The two parts of WM_CLASS: the instance (first string) and the class
// (second); empty when there is none.
struct WindowClassNames {
    std::string instance;
    std::string className;
};
WindowClassNames ReadWindowClassNames(Display* display, Window window);

}  // namespace tovel::platform
