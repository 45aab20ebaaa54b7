#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/bitmap.h"

namespace tovel::platform {

// Reads a PNG file of any layout into a Bitmap as the values it stores, with
// no gamma or colour conversion whatever its chunks say: palette indices
// become their entries, grey levels are widened exactly, 16-bit samples keep
// their high byte and alpha is dropped. A file whose header declares a size
// no image can hold (FitsImage), or more pixels than its length can hold
// compressed, is refused from the header alone, before anything is allocated
// for it. On failure returns false, leaves `out` empty
// and, when `error` is given, says why in one line.
bool ReadPngFile(const std::string& path, Bitmap& out, std::string* error = nullptr);

// The same for a PNG file's bytes already in memory.
bool ReadPngData(std::span<const std::uint8_t> data, Bitmap& out, std::string* error = nullptr);

// Writes a Bitmap as a 24-bit RGB PNG. False when the file cannot be written.
bool WritePngFile(const std::string& path, const Bitmap& bitmap, std::string* error = nullptr);

}  // namespace tovel::platform
