#include "platform/win32_capture.h"

#include <algorithm>

namespace tovel::platform {

bool Win32ScreenCapture::Prepare(std::int32_t width, std::int32_t height) {
    if (section_ && width_ >= width && height_ >= height) return true;
    section_.reset();
    bits_ = nullptr;
    width_ = height_ = 0;
    if (!memory_) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // negative: rows top-down, as a Bitmap's
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    section_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section_ || bits == nullptr) {
        section_.reset();
        return false;
    }
    bits_ = static_cast<const std::uint32_t*>(bits);
    width_ = width;
    height_ = height;
    return true;
}

bool Win32ScreenCapture::Grab(const Rect& area) {
    const std::int32_t width = area.Width();
    const std::int32_t height = area.Height();
    if (!Prepare(width, height)) return false;
    const WindowDc screen(nullptr);
    if (!screen) return false;
    {
        const SelectedObject selected(memory_.get(), section_.get());
        if (!selected.ok()) return false;
        // CAPTUREBLT: layered windows (translucent or shaped ones) are part
        // of what the screen shows, and BitBlt leaves them out without it.
        if (!BitBlt(memory_.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY | CAPTUREBLT))
            return false;
    }
    // GDI may batch the copy; the section's memory is read directly.
    GdiFlush();
    return true;
}

bool Win32ScreenCapture::CopyArea(const Rect& area, Bitmap& out, Point at) {
    if (!Grab(area)) return false;
    const std::int32_t width = area.Width();
    for (std::int32_t y = 0; y < area.Height(); ++y) {
        const std::uint32_t* row = SectionRow(y);
        std::uint32_t* target =
            out.pixels.data() + static_cast<std::size_t>(at.y + y) * static_cast<std::size_t>(out.width) + at.x;
        // The unused byte is not promised to be zero; a Bitmap's always is.
        std::transform(row, row + width, target, [](std::uint32_t p) { return p & 0x00FFFFFFu; });
    }
    return true;
}

bool Win32ScreenCapture::CopyAreaRows(const Rect& area, PixelRowSink& sink) {
    if (!sink.Start(area.Width(), area.Height()) || !Grab(area)) return false;
    for (std::int32_t y = 0; y < area.Height(); ++y) sink.Row(y, 0, SectionRow(y), area.Width());
    return true;
}

}  // namespace tovel::platform
