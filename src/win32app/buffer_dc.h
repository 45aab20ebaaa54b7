#pragma once

#include <windows.h>

#include "platform/win32_handles.h"

namespace tovel::win32app {

// One paint of a window drawn off screen: everything goes into a bitmap of
// the client area's size, copied to the window in one block when the paint
// ends, so the window never shows a half-drawn state. Lives for one
// WM_PAINT.
class CBufferDC {
public:
    explicit CBufferDC(HWND window);
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    // Where to draw; null when the paint could not begin.
    HDC Dc() const { return memory_ ? memory_.get() : nullptr; }
    const RECT& Client() const { return client_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC screen_ = nullptr;
    RECT client_{};
    platform::MemoryDc memory_;
    platform::GdiObject<HBITMAP> bitmap_;
    HGDIOBJ previous_ = nullptr;
};

}  // namespace tovel::win32app
