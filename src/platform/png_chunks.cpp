#include "platform/png_chunks.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace tovel::platform::png {
namespace {

constexpr std::uint32_t kLongestChunk = 0x7FFFFFFFu;
constexpr std::size_t kPaletteEntries = 256;

struct Chunk {
    std::array<char, 5> type{};  // with a terminating zero, for messages
    std::span<const std::uint8_t> data;
    bool IsA(const char* name) const { return std::memcmp(type.data(), name, 4) == 0; }
    // The case of a type's first letter says whether a reader may skip it.
    bool Critical() const { return (type[0] & 0x20) == 0; }
};

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The chunk at `at`: false, with the reason, when its length or type is
// invalid or the file ends inside it.
bool ChunkAt(std::span<const std::uint8_t> file, std::size_t at, Chunk& chunk, std::string& error) {
    const std::uint32_t length = BigEndian(file.subspan(at).first<4>());
    std::memcpy(chunk.type.data(), file.data() + at + 4, 4);
    if (length > kLongestChunk || !std::all_of(chunk.type.begin(), chunk.type.begin() + 4, Letter)) {
        error = "invalid chunk at byte " + std::to_string(at);
        return false;
    }
    if (file.size() - at - 8 < std::uint64_t{length} + 4) {
        error = std::string(chunk.type.data()) + ": file ends early";
        return false;
    }
    chunk.data = file.subspan(at + 8, length);
    if (chunk.Critical() && ChunkCrc(file.subspan(at + 4, std::size_t{length} + 4)) !=
                                BigEndian(file.subspan(at + 8 + length).first<4>())) {
        error = std::string(chunk.type.data()) + ": CRC error";
        return false;
    }
    return true;
}

// Takes in a critical chunk before the image data; false when the file is
// not one we read.
bool TakeChunk(const Chunk& chunk, Contents& out, std::string& error) {
    if (chunk.IsA("PLTE")) {
        // Only a palette image reads its palette; for the others it is a hint.
        if (out.header.colourType != kPalette) return true;
        const std::size_t entries = chunk.data.size() / 3;
        if (!out.palette.empty() || chunk.data.size() % 3 != 0 || entries == 0 || entries > kPaletteEntries) {
            error = "PLTE: invalid";
            return false;
        }
        out.palette = chunk.data;
        return true;
    }
    if (chunk.IsA("IHDR")) {
        error = "IHDR: out of place";
    } else if (chunk.IsA("IEND")) {
        error = "no image data";
    } else {
        error = std::string(chunk.type.data()) + ": unknown critical chunk";
    }
    return false;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Appends a chunk of `type` whose data is the pieces one after the other.
void AppendChunk(std::vector<std::uint8_t>& file, const char* type,
                 std::span<const std::span<const std::uint8_t>> pieces) {
    std::size_t length = 0;
    for (const auto& piece : pieces) length += piece.size();
    PutBigEndian(file, static_cast<std::uint32_t>(length));
    const std::size_t typeAt = file.size();
    file.insert(file.end(), type, type + 4);
    for (const auto& piece : pieces) file.insert(file.end(), piece.begin(), piece.end());
    PutBigEndian(file, ChunkCrc(std::span(file).subspan(typeAt)));
}

std::uint32_t Adler32(std::span<const std::uint8_t> data) {
    uLong sum = adler32(0, nullptr, 0);
    for (std::size_t at = 0; at < data.size(); at += 1u << 30) {
        const std::size_t length = std::min(data.size() - at, std::size_t{1} << 30);
        sum = adler32(sum, data.data() + at, static_cast<uInt>(length));
    }
    return static_cast<std::uint32_t>(sum);
}

// A zlib stream of stored blocks: its header, each block's final flag, length
// and the length's complement (little-endian), its bytes, then the checksum.
std::vector<std::uint8_t> StoredZlib(std::span<const std::uint8_t> data) {
    constexpr std::size_t kBlock = 65535;
    std::vector<std::uint8_t> out = {0x78, 0x01};
    out.reserve(data.size() + data.size() / kBlock * 5 + 16);
    std::size_t at = 0;
    do {
        const std::size_t length = std::min(kBlock, data.size() - at);
        const bool last = at + length == data.size();
        out.insert(out.end(), {std::uint8_t{last}, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                               static_cast<std::uint8_t>(~length), static_cast<std::uint8_t>(~length >> 8)});
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < data.size());
    PutBigEndian(out, Adler32(data));
    return out;
}

}  // namespace

bool WalkChunks(std::span<const std::uint8_t> file, Contents& out, std::string& error) {
    out = Contents{};
    const auto header = ParseStart(file.first(std::min(file.size(), kStartBytes)), error);
    if (!header) return false;
    out.header = *header;
    error = SizeRefusal(out.header, file.size());
    if (!error.empty()) return false;
    std::size_t at = kStartBytes;
    for (;;) {
        const bool inImageData = !out.imageData.empty();
        // The image data ends with the first chunk that is not IDAT; nothing
        // after it, not even whether it is whole, matters to the pixels.
        if (file.size() - at < 8) {
            if (inImageData) break;
            error = "file ends before its image data";
            return false;
        }
        if (inImageData && std::memcmp(file.data() + at + 4, "IDAT", 4) != 0) break;
        Chunk chunk;
        if (!ChunkAt(file, at, chunk, error)) return false;
        at += 12 + chunk.data.size();
        if (chunk.IsA("IDAT")) {
            if (out.header.colourType == kPalette && out.palette.empty()) {
                error = "no palette before the image data";
                return false;
            }
            out.imageData.push_back(chunk.data);
        } else if (chunk.Critical() && !TakeChunk(chunk, out, error)) {
            return false;
        }
    }
    return true;
}

std::vector<std::uint8_t> PlainFile(const Contents& c, std::span<const std::uint8_t> filtered) {
    const std::vector<std::uint8_t> imageData = StoredZlib(filtered);
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.reserve(kStartBytes + 12 + 3 * kPaletteEntries + 12 + imageData.size() + 24);
    std::vector<std::uint8_t> header;
    PutBigEndian(header, c.header.width);
    PutBigEndian(header, c.header.height);
    header.insert(header.end(), {c.header.bitDepth, c.header.colourType, 0, 0, std::uint8_t{c.header.interlaced}});
    const std::array<std::span<const std::uint8_t>, 1> headerPieces = {header};
    AppendChunk(file, "IHDR", headerPieces);
    if (c.header.colourType == kPalette) {
        const std::vector<std::uint8_t> black(3 * kPaletteEntries - c.palette.size(), 0);
        const std::array<std::span<const std::uint8_t>, 2> palettePieces = {c.palette, black};
        AppendChunk(file, "PLTE", palettePieces);
    }
    const std::array<std::span<const std::uint8_t>, 1> dataPieces = {imageData};
    AppendChunk(file, "IDAT", dataPieces);
    AppendChunk(file, "IEND", {});
    return file;
}

}  // namespace tovel::platform::png
