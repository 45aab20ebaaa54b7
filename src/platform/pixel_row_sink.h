#pragma once

#include <cstdint>

#include "platform/bitmap.h"

namespace tovel::platform {

// Where a capture hands its pixels when the caller keeps them in a form of
// its own: the platform's capture buffer is read once, straight into the
// caller's, with no Bitmap-sized copy in between. Start comes first, once,
// with the capture's size; then every pixel of the capture arrives through
// Row exactly once, in rows counted from the top.
class PixelRowSink {
public:
    virtual ~PixelRowSink() = default;

    // False refuses the capture: nothing more arrives, and the capture fails.
    virtual bool Start(std::int32_t width, std::int32_t height) = 0;

    // `count` pixels of row `y` from column `x`. The unused top byte of each
    // word may hold anything. The words belong to the platform and are valid
    // only during the call.
    virtual void Row(std::int32_t y, std::int32_t x, const PixelWord* pixels, std::int32_t count) = 0;
};

// Hands a whole bitmap to `sink`: the path of a capture that went through a
// Bitmap first.
inline bool HandOver(const Bitmap& bitmap, PixelRowSink& sink) {
    if (bitmap.Empty() || !sink.Start(bitmap.width, bitmap.height)) return false;
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
        sink.Row(y, 0, bitmap.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width),
                 bitmap.width);
    }
    return true;
}

}  // namespace tovel::platform
