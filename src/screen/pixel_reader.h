#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "geometry/geometry.h"
#include "image/colour.h"
#include "image/dib_image.h"
#include "image/find_edge_pixel.h"
#include "image/key_colour.h"
#include "image/top_down_view.h"
#include "platform/bitmap.h"
#include "platform/desktop.h"
#include "recog/region_source.h"
#include "screen/reference_images.h"

namespace tovel::screen {

// The screen reader's pixel state and the primitives that use it: the
// window snapshot (one capture per scan, in window coordinates), the
// desktop it is taken from, the reference bitmaps, and the shared channel
// tolerance read by FindTemplate and FindEdgePixel. Detectors set the
// tolerance just before their searches and put it back to 0 afterwards
// (ScopedChannelTolerance does both). The stateless primitives (KeyColour,
// FindBlobs, CopyImageRegion, RectCentre, ShiftRect, NormalizeRect) live in
// image/. Used on one thread only.
class PixelReader : public recog::RegionSource {
public:
    explicit PixelReader(platform::Desktop& desktop, ReferenceImages references = ReferenceImages());
    ~PixelReader() override;
    PixelReader(const PixelReader&) = delete;
    PixelReader& operator=(const PixelReader&) = delete;

    // Replaces the snapshot with the screen area of the window's outer
    // rectangle with its right and bottom edges included, as every rectangle
    // of the reader is inclusive: the snapshot is one pixel wider and taller
    // than the window's nominal size. False (snapshot left empty) when the window is gone or the
    // capture fails.
    bool CaptureWindowSnapshot(platform::WindowId window);
    const image::DibImage& WindowSnapshot() const { return snapshot_; }

    // A copy of `rect` (inclusive, window coordinates) from the snapshot of
    // `window`; pixels outside it come out black. A window that is not
    // known (kNoWindow) reads the snapshot too, never the screen.
    image::DibImage CopyRegion(platform::WindowId window, const Rect& rect) override;
    // A copy of `rect` (inclusive, screen coordinates) from the live screen;
    // empty when the capture fails.
    image::DibImage CopyScreenRegion(const Rect& rect);

    // image::KeyColour of CopyRegion(window, rect).
    image::KeyedImage KeyRegion(platform::WindowId window, const Rect& rect, image::Colour key, image::Colour other,
                                int tolerance);

    // Pixels of the region within `tolerance` of `colour`.
    std::int64_t CountColour(platform::WindowId window, image::Colour colour, const Rect& rect, int tolerance);

    // The centre (window coordinates) of the first match of reference image
    // `referenceId` in the region with at most `percent` % mismatched pixels,
    // at the shared channel tolerance; nullopt when there is none or the
    // reference is missing.
    std::optional<Point> FindTemplate(platform::WindowId window, std::int32_t referenceId, const Rect& rect,
                                      int percent);

    // image::FindEdgePixel at the shared channel tolerance.
    std::optional<Point> FindEdgePixel(const image::DibImage& image, image::Colour colour, const Rect& rect,
                                       image::Edge edge, bool inclusive) const;

    std::optional<platform::Bitmap> LoadReferenceImage(std::int32_t referenceId) const;

    // Outlines `rect` in `image` with the green pen.
    void DrawOutline(image::DibImage& image, const Rect& rect) const;

    int ChannelTolerance() const { return channelTolerance_; }
    void SetChannelTolerance(int tolerance) { channelTolerance_ = tolerance; }

private:
    const image::DibImage* ReferenceImage(std::int32_t referenceId);
    std::optional<image::TopDownView> SnapshotPart(platform::WindowId window, const Rect& rect) const;

    platform::Desktop& desktop_;
    ReferenceImages references_;
    std::map<std::int32_t, image::DibImage> decodedReferences_;
    image::DibImage snapshot_;
    int channelTolerance_ = 0;
    image::Colour outlinePen_;
};

// Sets the reader's shared tolerance for the lifetime of a detector's
// searches and puts it back to 0 however the detector leaves.
class ScopedChannelTolerance {
public:
    ScopedChannelTolerance(PixelReader& reader, int tolerance) : reader_(reader) {
        reader_.SetChannelTolerance(tolerance);
    }
    ~ScopedChannelTolerance() { reader_.SetChannelTolerance(0); }
    ScopedChannelTolerance(const ScopedChannelTolerance&) = delete;
    ScopedChannelTolerance& operator=(const ScopedChannelTolerance&) = delete;

private:
    PixelReader& reader_;
};

// Width and height of a platform bitmap.
constexpr Size ImageSize(const platform::Bitmap& bitmap) { return {bitmap.width, bitmap.height}; }

}  // namespace tovel::screen
