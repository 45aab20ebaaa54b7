#pragma once

#include <cstdint>

namespace tovel::image {

// A colour as the game-reading code writes it: 0x00BBGGRR, red in the low
// byte (a Windows COLORREF's order). Images store the same colour as the
// bytes blue, green, red. A captured Bitmap's words are the other way round
// (platform::PixelWord, 0x00RRGGBB), made by platform::MakePixelWord.
using Colour = std::uint32_t;

constexpr std::uint8_t RedOf(Colour c) { return static_cast<std::uint8_t>(c & 0xFFu); }
constexpr std::uint8_t GreenOf(Colour c) { return static_cast<std::uint8_t>((c >> 8) & 0xFFu); }
constexpr std::uint8_t BlueOf(Colour c) { return static_cast<std::uint8_t>((c >> 16) & 0xFFu); }

constexpr Colour MakeColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<Colour>(red) | (static_cast<Colour>(green) << 8) | (static_cast<Colour>(blue) << 16);
}

// True when every channel of the stored pixel `bgr` (blue, green, red bytes)
// is within `tolerance` of `colour`, bounds inclusive. A negative tolerance
// matches nothing.
inline bool MatchesWithin(const std::uint8_t* bgr, Colour colour, int tolerance) {
    auto within = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return within(bgr[0], BlueOf(colour)) && within(bgr[1], GreenOf(colour)) && within(bgr[2], RedOf(colour));
}

// Exact equality of a stored pixel and a colour.
inline bool IsExactly(const std::uint8_t* bgr, Colour colour) {
    return bgr[0] == BlueOf(colour) && bgr[1] == GreenOf(colour) && bgr[2] == RedOf(colour);
}

}  // namespace tovel::image
