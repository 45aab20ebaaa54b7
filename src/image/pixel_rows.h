#pragma once

#include <cstdint>

namespace tovel::image {

// One row of 0x00RRGGBB words (the top byte ignored) as stored 24-bit
// pixels: blue, green, red per pixel, as a captured window becomes an image.
void PackWordRow(const std::uint32_t* in, std::uint8_t* out, std::int32_t width);

// The reverse: one row of stored 24-bit pixels as 0x00RRGGBB words, as an
// image becomes a picture on the screen. Reads exactly 3 * width bytes.
void UnpackBgrRow(const std::uint8_t* in, std::uint32_t* out, std::int32_t width);

}  // namespace tovel::image
