#pragma once

#include <vector>

#include "platform/bitmap.h"

namespace tovel::screen {

// The bytes of a 24-bit bottom-up BMP file of `bitmap`, the form reference
// images are kept in. Empty for an empty bitmap.
std::vector<unsigned char> EncodeBmp24(const platform::Bitmap& bitmap);

}  // namespace tovel::screen
