#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/bitmap.h"

// PNG files of every layout and with every colour chunk, written byte for
// byte as a test asks, so that the reader's exactness can be checked on
// files no capture of ours produces.
namespace tovel::platform::png_test {

// The PNG colour types, as numbered in the file format.
enum class ColourType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct Layout {
    ColourType colourType = ColourType::Rgb;
    int bitDepth = 8;
    bool interlaced = false;
    std::optional<double> gamma;  // a gAMA chunk with this file gamma
    bool srgb = false;            // an sRGB chunk
    bool chromaticities = false;  // a cHRM chunk with primaries far from sRGB's
    bool iccProfile = false;      // an iCCP chunk holding a small valid profile
    std::vector<std::uint32_t> palette;      // 0x00RRGGBB entries, for ColourType::Palette
    std::vector<std::uint8_t> transparency;  // a tRNS chunk: palette alphas
};

// One row as the file stores it before filtering: samples big-endian, pixels
// of less than 8 bits packed from the high bit.
using Row = std::vector<std::uint8_t>;

// Writes `rows` (height rows) as a PNG of `layout`, built byte by byte with
// zlib: its rows filtered with every filter type in turn, interlaced by
// Adam7 when asked, the colour chunks before PLTE, tRNS after it. False,
// with the reason in `error`, when the format has no such file (a bit depth
// the colour type lacks, a row of the wrong length, a palette for a colour
// type without one or with more entries than the depth can index) or it
// cannot be written.
bool WriteRows(const std::string& path, std::int32_t width, const Layout& layout, const std::vector<Row>& rows,
               std::string* error);

// The bitmap's rows as RGB or RGBA samples of 8 or 16 bits. A 16-bit sample
// holds the pixel's byte high and varying noise low; alpha varies from pixel
// to pixel and is never opaque everywhere.
std::vector<Row> TrueColourRows(const Bitmap& bitmap, bool alpha, int bitDepth);

// The bytes of a PNG whose header declares width x height (8-bit RGB) and
// whose image data is a few bytes: what a hostile file looks like.
std::vector<std::uint8_t> PngDeclaringSize(std::uint32_t width, std::uint32_t height);

// Writes bytes to a file; false when it cannot.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace tovel::platform::png_test
