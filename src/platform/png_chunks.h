#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/png_header.h"

// A PNG file's chunks, walked and checked before any decoder sees them, so
// that a decoder is only ever handed a file holding nothing but the image.
namespace tovel::platform::png {

// The parts of a file that make its pixels; views into the file's bytes.
struct Contents {
    Header header;
    std::span<const std::uint8_t> palette;                // PLTE entries, for a palette image only
    std::vector<std::span<const std::uint8_t>> imageData;  // the IDAT chunks' data, in order
};

// Walks a whole file up to the end of its image data. The header is checked
// first, and its size against SizeRefusal with the file's length, before
// anything else is read. Every chunk read must be whole and a critical one
// must carry its right checksum; an unknown critical chunk is refused, a
// palette image needs its palette before the image data, and the image
// data is one run of IDAT chunks. Ancillary chunks are skipped unread, tRNS
// among them (alpha is dropped anyway), so no colour chunk and no malformed
// transparency can change or fail a read. What follows the image data is
// never looked at. False, with the reason in one line, otherwise.
bool WalkChunks(std::span<const std::uint8_t> file, Contents& out, std::string& error);

// The same image as a file of nothing but IHDR, PLTE (for a palette image,
// padded to 256 entries with black so that an index past the file's palette
// reads black), one IDAT and IEND. The IDAT holds `filtered`, the image data
// as InflateImageData gives it, in stored (uncompressed) deflate blocks, so
// that a decoder's inflating is only copying.
std::vector<std::uint8_t> PlainFile(const Contents& contents, std::span<const std::uint8_t> filtered);

}  // namespace tovel::platform::png
