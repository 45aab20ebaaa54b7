#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/png_chunks.h"

namespace tovel::platform::png {

// The image data inflated: exactly ImageDataBytes(header) bytes, the rows
// still filtered. What the stream holds past them is never inflated, so a
// few bytes that would inflate to gigabytes cost nothing, and `out` grows
// only with what the stream really yields, so a stream far short of its
// header costs little. False, with the reason, when the stream is corrupt or
// ends before the image does.
bool InflateImageData(const Contents& contents, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace tovel::platform::png
