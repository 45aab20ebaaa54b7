#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/geometry.h"
#include "platform/bitmap.h"
#include "platform/pixel_row_sink.h"
#include "platform/x11_connection.h"

namespace tovel::platform {

// Reads pixels of the root window (what the screen shows) or of one window
// (its own pixels, for a server that keeps no picture of the screen). Uses
// one MIT-SHM segment, kept and reused while the requested areas fit in it
// and come from drawables of the same visual, so that a capture is a
// server-side copy plus one pass over the rows; falls back to XGetImage for
// good when shared memory is not available (a remote display, or the
// extension missing). Screens whose pixel values index a colormap are read
// through it.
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

    // The same for the whole of `area`, handed to `sink` as Start(width,
    // height) and its rows, straight from the shared segment where there is
    // one. False when the server or the sink refused.
    bool CopyAreaRows(const Rect& area, PixelRowSink& sink);

    // The same from `window`'s own pixels: `area` in the window's
    // coordinates, inside the window and, where it lies on the screen,
    // inside the screen. False when the window is gone or not viewable.
    bool CopyWindowArea(Window window, const Rect& area, Bitmap& out, Point at);

    // Whether the next capture goes through shared memory.
    bool UsesSharedMemory() const { return sharedUsable_ && capturesUntilSharedRetry_ == 0; }

    // Where the rows read from the server go (defined in the source file).
    class RowTarget;

private:
    struct SharedImage;
    // What pixels are read from, and how its pixel values are laid out.
    struct Source {
        Drawable drawable;
        Visual* visual;
        int depth;
    };

    bool Copy(const Source& source, const Rect& area, RowTarget& target);
    bool CopyShared(const Source& source, const Rect& area, RowTarget& target);
    bool CopyPlain(const Source& source, const Rect& area, RowTarget& target);
    bool PrepareShared(const Source& source, int width, int height);
    bool ReadPalette(const Visual* visual);

    const X11Connection& connection_;
    bool sharedUsable_;
    std::unique_ptr<SharedImage> shared_;
    std::vector<std::uint32_t> palette_;  // empty on true-colour screens
    static constexpr int kCapturesBeforeSharedRetry = 20;
    int capturesUntilSharedRetry_ = 0;
};

// Whether the root window's pixels can be read at all: one pixel, once. A
// rootless X server (Xwayland inside a Wayland compositor, which draws the
// screen itself) keeps no picture of the screen and refuses the read
// (BadMatch); its shared-memory read of the root then comes back black.
bool RootWindowReadable(const X11Connection& connection);

}  // namespace tovel::platform
