#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// What a PNG file's header decides before any of its image is decoded: the
// checks that must come first so that a hostile header costs nothing.
namespace tovel::platform::png {

// The signature and the IHDR chunk, with which every PNG file starts.
inline constexpr std::size_t kSignatureBytes = 8;
inline constexpr std::size_t kStartBytes = kSignatureBytes + 12 + 13;

// The PNG colour types, as the file numbers them.
inline constexpr std::uint8_t kGrey = 0;
inline constexpr std::uint8_t kRgb = 2;
inline constexpr std::uint8_t kPalette = 3;
inline constexpr std::uint8_t kGreyAlpha = 4;
inline constexpr std::uint8_t kRgba = 6;

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;
    bool interlaced = false;
};

// The header from the first kStartBytes bytes of a file (fewer fail): the
// signature, then an IHDR chunk with its right checksum, sides of 1 to
// 2^31 - 1 and a layout the format defines. nullopt, with the reason in
// one line, otherwise.
std::optional<Header> ParseStart(std::span<const std::uint8_t> start, std::string& error);

// Samples per pixel of a valid colour type.
int Channels(std::uint8_t colourType);

// Bytes of the image data once inflated: every row of every Adam7 pass that
// has pixels, each with its filter byte. Exact: a stream that inflates to
// more or less is not this image.
std::uint64_t ImageDataBytes(const Header& header);

// Why an image of this header's size must not be decoded, from a source of
// `sourceBytes` bytes when its length is known: more than an image can hold
// (FitsImage), or more than that many bytes can hold compressed. Empty when
// it may be decoded. The texts name the size as "W x H".
std::string SizeRefusal(const Header& header, std::optional<std::uint64_t> sourceBytes);

// A chunk's checksum, over its type and data.
std::uint32_t ChunkCrc(std::span<const std::uint8_t> typeAndData);

// Four bytes big-endian, as every number in a PNG file is stored.
std::uint32_t BigEndian(std::span<const std::uint8_t, 4> bytes);

}  // namespace tovel::platform::png
