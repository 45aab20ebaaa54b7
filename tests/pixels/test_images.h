/*
 * Builds platform bitmaps from text art or random noise, loads them into a DibImage through
 * FromBitmapHandle, and reads pixels back in top-down coordinates, so a test can draw its input
 * and check its output on the same grid. Colours cross between the 0x00BBGGRR colour form and the
 * bitmap's 0x00RRGGBB words in both directions.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "image/colour.h"
#include "image/dib_image.h"
#include "platform/bitmap.h"

namespace tovel::testing_images {

// 0x00RRGGBB word of a platform bitmap for a 0x00BBGGRR colour.
inline std::uint32_t Word(image::Colour c) {
    // Each channel goes to its bitmap place: blue to the low byte, green to bits 8–15, red to bits
    // 16–23, so the top byte stays zero.
    return static_cast<std::uint32_t>(image::BlueOf(c)) | (static_cast<std::uint32_t>(image::GreenOf(c)) << 8) |
           (static_cast<std::uint32_t>(image::RedOf(c)) << 16);
}

// A bitmap drawn top-down: '#' is `ink`, anything else `paper`.
inline platform::Bitmap ArtBitmap(const std::vector<std::string>& rows, image::Colour ink = 0x00FFFFFF,
                                  image::Colour paper = 0) {
    platform::Bitmap b;
    b.height = static_cast<std::int32_t>(rows.size());
    // The width comes from the first row alone, and pixels are pushed row after row with no
    // padding, so every row must be that long.
    b.width = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
    for (const auto& row : rows) {
        for (char c : row) b.pixels.push_back(Word(c == '#' ? ink : paper));
    }
    return b;
}

inline image::DibImage ToImage(const platform::Bitmap& b) {
    image::DibImage img;
    img.FromBitmapHandle(b);
    return img;
}

inline image::DibImage Art(const std::vector<std::string>& rows, image::Colour ink = 0x00FFFFFF,
                           image::Colour paper = 0) {
    return ToImage(ArtBitmap(rows, ink, paper));
}

// Colour of top-down pixel (x, y) as 0x00BBGGRR.
inline image::Colour At(const image::DibImage& img, std::int32_t x, std::int32_t y) {
    // ReadPixel's row is flipped so that y counts from the top: with a height of 4, y = 0 reads
    // row 3.
    const image::RgbQuad q = img.ReadPixel(x, img.GetHeight() - 1 - y);
    return image::MakeColour(q.red, q.green, q.blue);
}

inline platform::Bitmap NoiseBitmap(std::int32_t w, std::int32_t h, std::mt19937& rng, int levels = 256) {
    platform::Bitmap b;
    b.width = w;
    b.height = h;
    std::uniform_int_distribution<int> d(0, levels - 1);
    // The step spreads the levels over 0..255: levels = 4 gives a step of 85 and the values 0, 85,
    // 170 and 255. With levels = 1 the step is 255, but d only yields 0.
    const int step = 255 / std::max(levels - 1, 1);
    for (std::int32_t i = 0; i < w * h; ++i) {
        b.pixels.push_back(static_cast<std::uint32_t>(d(rng) * step) | (static_cast<std::uint32_t>(d(rng) * step) << 8) |
                           (static_cast<std::uint32_t>(d(rng) * step) << 16));
    }
    return b;
}

}  // namespace tovel::testing_images
