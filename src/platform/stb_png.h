#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/bitmap.h"

// stb_image's PNG decoder and stb_image_write's encoder, behind two calls so
// that stb's configuration lives in one place. Neither opens a file: bytes
// come in and go out in memory. stb allocates through operator new, so its
// blocks count as any other of the program's.
namespace tovel::platform::png {

// Decodes a file that holds nothing but IHDR, PLTE, IDAT and IEND (see
// PlainFile), already checked, into 8-bit blue, green, red, zero words:
// palette entries, grey widened exactly, the high byte of 16-bit samples,
// alpha dropped. False, with stb's reason, when stb refuses it.
bool DecodeWithStb(std::span<const std::uint8_t> plainFile, Bitmap& out, std::string& error);

// Encodes a consistent, non-empty bitmap as a 24-bit RGB PNG file's bytes.
// Empty when stb fails.
std::vector<std::uint8_t> EncodeWithStb(const Bitmap& bitmap);

}  // namespace tovel::platform::png
