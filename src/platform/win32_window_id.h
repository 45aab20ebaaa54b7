#pragma once

#include <cstdint>

#include <windows.h>

#include "platform/desktop.h"

// The one place where a WindowId and a window handle turn into each other.
// A handle is an opaque pointer-sized value; a null handle is kNoWindow.
namespace tovel::platform {

inline WindowId IdOf(HWND window) {
    return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

inline HWND HandleOf(WindowId window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

}  // namespace tovel::platform
