/*
 * Double-buffers one WM_PAINT: the constructor begins the paint and selects a client-sized bitmap
 * into a memory DC, and the destructor copies that bitmap to the window, restores the old
 * selection and ends the paint.
 */
#include "win32app/buffer_dc.h"

namespace tovel::win32app {

CBufferDC::CBufferDC(HWND window) : window_(window), screen_(BeginPaint(window, &paint_)), memory_(screen_) {
    GetClientRect(window, &client_);
    if (screen_ == nullptr || !memory_) return;
    bitmap_.reset(CreateCompatibleBitmap(screen_, client_.right - client_.left, client_.bottom - client_.top));
    previous_ = SelectObject(memory_.get(), bitmap_.get());
}

CBufferDC::~CBufferDC() {
    if (screen_ != nullptr && memory_ && bitmap_) {
        BitBlt(screen_, client_.left, client_.top, client_.right - client_.left, client_.bottom - client_.top,
               memory_.get(), 0, 0, SRCCOPY);
    }
    if (previous_ != nullptr) SelectObject(memory_.get(), previous_);
    EndPaint(window_, &paint_);
}

}  // namespace tovel::win32app
