#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file taken apart into its chunks and put back together, for the
// files no writer makes: chunks out of order, malformed or with a wrong
// checksum.
namespace tovel::platform::png_test {

struct Chunk {
    std::string type;
    std::vector<std::uint8_t> data;
    bool rightCrc = true;  // false: the stored checksum is off by one
};

// The whole chunks after a file's signature, in order.
std::vector<Chunk> SplitChunks(const std::vector<std::uint8_t>& file);

// The signature, then the chunks, each with its length and checksum.
std::vector<std::uint8_t> JoinChunks(const std::vector<Chunk>& chunks);

// Bytes compressed as a zlib stream, as IDAT and iCCP hold them, the stream
// going on with `zeros` zero bytes more, compressed without ever being
// held uncompressed.
std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& raw, std::size_t zeros = 0);

// A zlib stream's bytes; empty when it is corrupt.
std::vector<std::uint8_t> Inflated(const std::vector<std::uint8_t>& stream);

// A file's bytes; empty when it cannot be read.
std::vector<std::uint8_t> ReadBytes(const std::string& path);

}  // namespace tovel::platform::png_test
