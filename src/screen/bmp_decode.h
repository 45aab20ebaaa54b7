#pragma once

#include <optional>
#include <span>

#include "platform/bitmap.h"

namespace tovel::screen {

// Decodes an uncompressed 24- or 32-bit BMP file (bottom-up or top-down rows)
// into a bitmap with exact pixel values. nullopt for anything else, and for
// truncated or inconsistent data.
std::optional<platform::Bitmap> DecodeBmp(std::span<const unsigned char> file);

}  // namespace tovel::screen
