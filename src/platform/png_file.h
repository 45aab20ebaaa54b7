#pragma once

#include <string>

#include "platform/bitmap.h"

namespace tovel::platform {

// Reads a PNG file of any colour type into a Bitmap (alpha is dropped).
// On failure returns false, leaves `out` empty and, when `error` is given,
// says why in one line.
bool ReadPngFile(const std::string& path, Bitmap& out, std::string* error = nullptr);

// Writes a Bitmap as a 24-bit RGB PNG. False when the file cannot be written.
bool WritePngFile(const std::string& path, const Bitmap& bitmap, std::string* error = nullptr);

}  // namespace tovel::platform
