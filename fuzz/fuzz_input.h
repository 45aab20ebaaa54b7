#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>

#include "geometry/geometry.h"
#include "image/dib_image.h"
#include "platform/bitmap.h"

namespace tovel::fuzz {

// A small image (possibly empty) whose pixels come either from a palette of
// a few colours, so that blobs and glyphs form, or straight from the data.
inline image::DibImage TakeImage(FuzzedDataProvider& data) {
    platform::Bitmap b;
    b.width = data.ConsumeIntegralInRange<std::int32_t>(0, 48);
    b.height = data.ConsumeIntegralInRange<std::int32_t>(0, 48);
    const bool fewColours = data.ConsumeBool();
    const std::uint32_t palette[4] = {0x00FFFFFF, 0, data.ConsumeIntegral<std::uint32_t>() & 0x00FFFFFF,
                                      data.ConsumeIntegral<std::uint32_t>() & 0x00FFFFFF};
    for (std::int32_t i = 0; i < b.width * b.height; ++i) {
        b.pixels.push_back(fewColours ? palette[data.ConsumeIntegralInRange<int>(0, 3)]
                                      : data.ConsumeIntegral<std::uint32_t>() & 0x00FFFFFF);
    }
    image::DibImage img;
    img.FromBitmapHandle(b);
    if (data.ConsumeBool() && img.IsValid()) {
        // Now and then an indexed image, which the primitives convert.
        image::DibImage indexed;
        if (indexed.Create(img.GetWidth(), img.GetHeight(), data.ConsumeIntegralInRange<int>(1, 8))) {
            for (std::int32_t y = 0; y < img.GetHeight(); ++y) {
                for (std::int32_t x = 0; x < img.GetWidth(); ++x) {
                    const image::RgbQuad q = img.ReadPixel(x, y);
                    indexed.WritePixel(x, y, image::MakeColour(q.red, q.green, q.blue));
                }
            }
            return indexed;
        }
    }
    return img;
}

// Mostly coordinates near the image (empty, inverted, negative and
// overhanging rectangles all occur), sometimes any 32-bit values.
inline std::int32_t TakeCoordinate(FuzzedDataProvider& data) {
    return data.ConsumeBool() ? data.ConsumeIntegralInRange<std::int32_t>(-60, 110) : data.ConsumeIntegral<std::int32_t>();
}

// Edges anywhere in the 32-bit range, so overflow at the extremes is tried,
// but no side longer than kMaxSide. The images are at most 48 pixels a side,
// so a longer rectangle only overhangs more, and a region copy as large as
// the image type allows takes seconds and half a gigabyte, which starves
// the fuzzer without trying anything new.
inline constexpr std::int64_t kMaxSide = 128;

inline std::int32_t NearEdge(std::int32_t low, std::int32_t high) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(high, static_cast<std::int64_t>(low) + kMaxSide - 1));
}

inline Rect TakeRect(FuzzedDataProvider& data) {
    Rect r{TakeCoordinate(data), TakeCoordinate(data), TakeCoordinate(data), TakeCoordinate(data)};
    r.right = NearEdge(r.left, r.right);
    r.bottom = NearEdge(r.top, r.bottom);
    return r;
}

}  // namespace tovel::fuzz
