#include "image/key_colour.h"

#include "image/image_region.h"

namespace tovel::image {

KeyedImage KeyColour(const DibImage& source, Colour key, Colour other, int tolerance) {
    KeyedImage result;
    if (!source.IsValid()) return result;
    if (source.GetBpp() != 24) return KeyColour(To24Bit(source), key, other, tolerance);
    if (!result.image.Create(source.GetWidth(), source.GetHeight(), 24)) return result;

    const std::uint8_t keyBytes[3] = {BlueOf(key), GreenOf(key), RedOf(key)};
    const std::uint8_t otherBytes[3] = {BlueOf(other), GreenOf(other), RedOf(other)};
    // Both images have the same layout, so rows correspond one to one.
    for (std::int32_t y = 0; y < source.GetHeight(); ++y) {
        const std::uint8_t* in = source.GetRow(y);
        std::uint8_t* out = result.image.GetRow(y);
        for (std::int32_t x = 0; x < source.GetWidth(); ++x, in += 3, out += 3) {
            const bool match = MatchesWithin(in, key, tolerance);
            result.anyMatched = result.anyMatched || match;
            const std::uint8_t* colour = match ? keyBytes : otherBytes;
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
        }
    }
    return result;
}

}  // namespace tovel::image
