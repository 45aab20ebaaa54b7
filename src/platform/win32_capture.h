#pragma once

#include <cstdint>

#include "geometry/geometry.h"
#include "platform/bitmap.h"
#include "platform/pixel_row_sink.h"
#include "platform/win32_handles.h"

namespace tovel::platform {

// Reads what the screen shows with BitBlt from the screen's device context
// into a 32-bit top-down DIB section. A 32-bit section has exactly the
// layout of a Bitmap word (blue, green, red, unused), so each row is a plain
// copy, where a 24-bit one would need unpacking pixel by pixel. The section
// is kept and reused while the requested areas fit in it.
class Win32ScreenCapture {
public:
    Win32ScreenCapture() = default;
    Win32ScreenCapture(const Win32ScreenCapture&) = delete;
    Win32ScreenCapture& operator=(const Win32ScreenCapture&) = delete;

    // Copies the screen area `area` (virtual-screen coordinates; it must be
    // capturable) into `out` with its top-left corner at `at`; `out` must be
    // large enough. False when the system refused.
    bool CopyArea(const Rect& area, Bitmap& out, Point at);

    // The same for the whole of `area`, handed to `sink` as Start(width,
    // height) and the section's rows. False when the system or the sink
    // refused.
    bool CopyAreaRows(const Rect& area, PixelRowSink& sink);

private:
    bool Prepare(std::int32_t width, std::int32_t height);
    // Copies `area` into the top-left of the section.
    bool Grab(const Rect& area);
    const std::uint32_t* SectionRow(std::int32_t y) const {
        return bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }

    MemoryDc memory_;
    GdiObject<HBITMAP> section_;
    const std::uint32_t* bits_ = nullptr;  // owned by section_
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

}  // namespace tovel::platform
