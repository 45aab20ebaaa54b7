#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/geometry.h"
#include "platform/bitmap.h"
#include "platform/x11_connection.h"

namespace tovel::platform {

// Reads pixels of the root window (what the screen shows). Uses one MIT-SHM
// segment, kept and reused while the requested areas fit in it, so that a
// capture is a server-side copy plus one pass over the rows; falls back to
// XGetImage for good when shared memory is not available (a remote display,
// or the extension missing). Screens whose pixel values index a colormap are
// read through it.
class X11ScreenCapture {
public:
    explicit X11ScreenCapture(const X11Connection& connection);
    ~X11ScreenCapture();
    X11ScreenCapture(const X11ScreenCapture&) = delete;
    X11ScreenCapture& operator=(const X11ScreenCapture&) = delete;

    // Copies the screen area `area`, which must lie inside the screen, into
    // `out` with its top-left corner at `at`; `out` must be large enough.
    // False when the server refused.
    bool CopyArea(const Rect& area, Bitmap& out, Point at);

    // Whether the next capture goes through shared memory.
    bool UsesSharedMemory() const { return sharedUsable_ && capturesUntilSharedRetry_ == 0; }

private:
    struct SharedImage;

    bool CopyShared(const Rect& area, Bitmap& out, Point at);
    bool CopyPlain(const Rect& area, Bitmap& out, Point at);
    bool PrepareShared(int width, int height);
    bool ReadPalette();

    const X11Connection& connection_;
    bool sharedUsable_;
    std::unique_ptr<SharedImage> shared_;
    std::vector<std::uint32_t> palette_;  // empty on true-colour screens
    static constexpr int kCapturesBeforeSharedRetry = 20;
    int capturesUntilSharedRetry_ = 0;
};

}  // namespace tovel::platform
