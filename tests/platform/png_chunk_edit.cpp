/*
 * Takes PNG bytes apart into chunks and joins chunks back into a file, recomputing each length and
 * checksum and, on request, spoiling the checksum, so tests can build files that ordinary writers
 * do not emit. Two zlib helpers compress and decompress image data, and a last helper reads a file
 * whole. SplitChunks checks neither the signature nor the checksums; JoinChunks always writes a
 * fresh signature.
 */
#include "png_chunk_edit.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tovel::platform::png_test {
namespace {

constexpr std::size_t kSignatureBytes = 8;

std::uint32_t BigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           bytes[at + 3];
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

std::vector<Chunk> SplitChunks(const std::vector<std::uint8_t>& file) {
    std::vector<Chunk> chunks;
    std::size_t at = kSignatureBytes;
    // A chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte checksum, 12
    // bytes besides the data. Splitting stops at the first chunk whose declared data runs past the
    // end. Checksums are not read, so every chunk comes back with rightCrc true.
    while (at + 12 <= file.size()) {
        const std::uint32_t length = BigEndianAt(file, at);
        // Here at + 12 is known to fit in the size, so comparing the remainder avoids overflowing
        // at + 12 + length when the length is huge.
        if (file.size() - at - 12 < length) break;
        Chunk chunk;
        chunk.type.assign(file.begin() + static_cast<std::ptrdiff_t>(at + 4), file.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const auto data = file.begin() + static_cast<std::ptrdiff_t>(at + 8);
        chunk.data.assign(data, data + length);
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    return chunks;
}

std::vector<std::uint8_t> JoinChunks(const std::vector<Chunk>& chunks) {
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const Chunk& chunk : chunks) {
        AppendBigEndian(file, static_cast<std::uint32_t>(chunk.data.size()));
        const std::size_t typeAt = file.size();
        file.insert(file.end(), chunk.type.begin(), chunk.type.end());
        file.insert(file.end(), chunk.data.begin(), chunk.data.end());
        // The checksum covers the type and the data but not the length, hence it starts at typeAt;
        // a wrong checksum is the right one plus one.
        const auto crc = static_cast<std::uint32_t>(crc32(0, file.data() + typeAt, static_cast<uInt>(file.size() - typeAt)));
        AppendBigEndian(file, chunk.rightCrc ? crc : crc + 1);
    }
    return file;
}

std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& raw, std::size_t zeros) {
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK) std::abort();
    std::vector<std::uint8_t> out;
    std::array<std::uint8_t, 1 << 16> buffer;
    // A single block of at most 64 KiB of zeros is fed again and again: for zeros = 150000 the
    // loop feeds 65536, 65536 and 18928 bytes, and for zeros = 0 it feeds nothing.
    const std::vector<std::uint8_t> zeroBlock(std::min<std::size_t>(zeros, 1 << 16), 0);
    // Feeds `length` bytes of `data` and takes out what comes of them.
    const auto feed = [&](const std::uint8_t* data, std::size_t length, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(length);
        int code = Z_OK;
        // deflate is called again while it fills the whole buffer, since more output may be
        // pending, and, when finishing, until it reports the end of the stream.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            code = deflate(&stream, flush);
            out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0 || (flush == Z_FINISH && code != Z_STREAM_END));
    };
    feed(raw.data(), raw.size(), Z_NO_FLUSH);
    for (std::size_t left = zeros; left > 0; left -= std::min(left, zeroBlock.size())) {
        feed(zeroBlock.data(), std::min(left, zeroBlock.size()), Z_NO_FLUSH);
    }
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

std::vector<std::uint8_t> Inflated(const std::vector<std::uint8_t>& stream) {
    // Starts from four times the input plus 64 bytes and doubles while uncompress reports the
    // buffer too small; a 100-byte stream tries 464, then 928. Any other error gives an empty
    // result.
    for (std::size_t size = 4 * stream.size() + 64;; size *= 2) {
        std::vector<std::uint8_t> out(size);
        uLongf length = static_cast<uLongf>(out.size());
        const int code = uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
        if (code == Z_OK) {
            out.resize(length);
            return out;
        }
        if (code != Z_BUF_ERROR) return {};
    }
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A stream that failed to open yields no characters, so a missing file reads as empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tovel::platform::png_test
