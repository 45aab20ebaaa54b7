/*
 * Counts the pixels of two equal-sized bitmaps whose largest channel difference exceeds a
 * tolerance. It also builds a picture for people: differing pixels in solid red over a faded grey
 * copy of the expected picture. Within then turns the count into a verdict against the allowed
 * fraction.
 */
#include "screen_compare.h"

#include <algorithm>
#include <cstdlib>

namespace tovel::screens {
namespace {

constexpr std::uint32_t kMarked = 0x00FF0000u;

int Channel(std::uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFFu); }

int LargestDelta(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    // Only the three low bytes are compared; the top byte of a pixel never affects the result.
    for (int shift : {0, 8, 16}) largest = std::max(largest, std::abs(Channel(a, shift) - Channel(b, shift)));
    return largest;
}

// Grey, light and low in contrast, so that the red marks stand out while
// the layout stays recognisable.
std::uint32_t Faded(std::uint32_t pixel) {
    // Weights of 3, 6 and 1 tenths for the top, middle and low bytes; the grey then runs from 160
    // for black to 240 for white (160 + 255 * 80 / 255).
    const int luma = (Channel(pixel, 16) * 3 + Channel(pixel, 8) * 6 + Channel(pixel, 0)) / 10;
    const auto grey = static_cast<std::uint32_t>(160 + luma * 80 / 255);
    return grey << 16 | grey << 8 | grey;
}

}  // namespace

bool Comparison::Within(const Tolerance& tolerance) const {
    // Mismatched sizes always fail, whatever the fraction.
    return sizesMatch && static_cast<double>(differing) <= tolerance.fraction * static_cast<double>(total);
}

Comparison Compare(const platform::Bitmap& expected, const platform::Bitmap& actual, const Tolerance& tolerance) {
    Comparison result;
    result.sizesMatch = expected.width == actual.width && expected.height == actual.height &&
                        expected.pixels.size() == actual.pixels.size();
    if (!result.sizesMatch) return result;
    result.total = static_cast<std::int64_t>(expected.pixels.size());
    // Starts as a copy of expected so it has the right size; every pixel is then overwritten.
    result.picture = expected;
    for (std::size_t i = 0; i < expected.pixels.size(); ++i) {
        const int delta = LargestDelta(expected.pixels[i], actual.pixels[i]);
        result.largestChannelDelta = std::max(result.largestChannelDelta, delta);
        const bool differs = delta > tolerance.channel;
        if (differs) ++result.differing;
        result.picture.pixels[i] = differs ? kMarked : Faded(expected.pixels[i]);
    }
    return result;
}

}  // namespace tovel::screens
