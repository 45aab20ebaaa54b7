#include "screen/pixel_reader.h"

#include <limits>

#include "image/dib_row_sink.h"
#include "image/draw_outline.h"
#include "image/image_region.h"
#include "image/template_search.h"
#include "image/key_colour.h"
#include "image/top_down_view.h"

namespace tovel::screen {

PixelReader::PixelReader(platform::Desktop& desktop, ReferenceImages references)
    : desktop_(desktop), references_(references), outlinePen_(image::kOutlinePen) {}

PixelReader::~PixelReader() = default;

bool PixelReader::CaptureWindowSnapshot(platform::WindowId window) {
    const auto info = desktop_.Describe(window);
    const bool unbounded = info && (info->outer.right == std::numeric_limits<std::int32_t>::max() ||
                                    info->outer.bottom == std::numeric_limits<std::int32_t>::max());
    // The capture goes straight into the snapshot, whose block is kept while
    // the window keeps its size: a window-sized copy between the two would
    // hold megabytes for nothing, and a fresh block every 500 ms would cost
    // more in page faults than the copy itself.
    if (info && !unbounded) {
        const Rect& outer = info->outer;
        image::DibRowSink sink(snapshot_);
        if (desktop_.CaptureScreenRows({outer.left, outer.top, outer.right + 1, outer.bottom + 1}, sink)) return true;
    }
    snapshot_.Release();
    return false;
}

image::DibImage PixelReader::CopyRegion(platform::WindowId, const Rect& rect) {
    return image::CopyImageRegion(snapshot_, rect);
}

image::DibImage PixelReader::CopyScreenRegion(const Rect& rect) {
    image::DibImage out;
    platform::Bitmap capture;
    const bool nonEmpty = rect.left <= rect.right && rect.top <= rect.bottom;
    if (nonEmpty && desktop_.CaptureScreen(rect, capture)) out.FromBitmapHandle(capture);
    return out;
}

// Most of what a scan reads lies inside the snapshot: it is read where it
// is instead of copied out first. A rectangle reaching outside the snapshot
// (its pixels there read black) has no view.
std::optional<image::TopDownView> PixelReader::SnapshotPart(platform::WindowId, const Rect& rect) const {
    if (!snapshot_.IsValid() || snapshot_.GetBpp() != 24) return std::nullopt;
    if (rect.left < 0 || rect.top < 0 || rect.left > rect.right || rect.top > rect.bottom) return std::nullopt;
    if (rect.right >= snapshot_.GetWidth() || rect.bottom >= snapshot_.GetHeight()) return std::nullopt;
    return image::TopDownView(snapshot_).Part(rect.left, rect.top, rect.right - rect.left + 1, rect.bottom - rect.top + 1);
}

image::KeyedImage PixelReader::KeyRegion(platform::WindowId window, const Rect& rect, image::Colour key,
                                         image::Colour other, int tolerance) {
    if (const auto part = SnapshotPart(window, rect)) return image::KeyColour(*part, key, other, tolerance);
    return image::KeyColour(CopyRegion(window, rect), key, other, tolerance);
}

std::int64_t PixelReader::CountColour(platform::WindowId window, image::Colour colour, const Rect& rect,
                                      int tolerance) {
    image::DibImage region;
    const auto part = SnapshotPart(window, rect);
    if (!part) region = CopyRegion(window, rect);
    const image::TopDownView view = part ? *part : image::TopDownView(region);
    std::int64_t count = 0;
    for (std::int32_t y = 0; y < view.Height(); ++y) {
        const std::uint8_t* p = view.Row(y);
        for (std::int32_t x = 0; x < view.Width(); ++x, p += 3) count += image::MatchesWithin(p, colour, tolerance);
    }
    return count;
}

std::optional<Point> PixelReader::FindTemplate(platform::WindowId window, std::int32_t referenceId, const Rect& rect,
                                               int percent) {
    const image::DibImage* referenceImage = ReferenceImage(referenceId);
    if (referenceImage == nullptr) return std::nullopt;
    std::optional<Point> centre;
    if (const auto part = SnapshotPart(window, rect)) {
        centre = image::FindTemplateInView(*part, *referenceImage, percent, channelTolerance_);
    } else {
        centre = image::FindTemplateInImage(CopyRegion(window, rect), *referenceImage, percent, channelTolerance_);
    }
    if (!centre) return std::nullopt;
    return Point{centre->x + rect.left, centre->y + rect.top};
}

// Each reference is decoded once: a scan searches for the same few every
// 500 ms. A reference that cannot be read is remembered as an empty image.
const image::DibImage* PixelReader::ReferenceImage(std::int32_t referenceId) {
    auto found = decodedReferences_.find(referenceId);
    if (found == decodedReferences_.end()) {
        image::DibImage decoded;
        if (const auto bitmap = LoadReferenceImage(referenceId)) decoded.FromBitmapHandle(*bitmap);
        found = decodedReferences_.emplace(referenceId, std::move(decoded)).first;
    }
    return found->second.IsValid() ? &found->second : nullptr;
}

std::optional<Point> PixelReader::FindEdgePixel(const image::DibImage& image, image::Colour colour, const Rect& rect,
                                                image::Edge edge, bool inclusive) const {
    return image::FindEdgePixel(image, colour, rect, edge, inclusive, channelTolerance_);
}

std::optional<platform::Bitmap> PixelReader::LoadReferenceImage(std::int32_t referenceId) const {
    return references_.Load(referenceId);
}

void PixelReader::DrawOutline(image::DibImage& image, const Rect& rect) const {
    image::DrawOutline(image, rect, outlinePen_);
}

}  // namespace tovel::screen
