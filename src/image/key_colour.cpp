#include "image/key_colour.h"

#include <algorithm>
#include <array>

#include "image/image_region.h"
#include "image/top_down_view.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TOVEL_KEY_SSE2 1
#else
#define TOVEL_KEY_SSE2 0
#endif

namespace tovel::image {

namespace {

// MatchesWithin without branches, for rows of noisy pixels: a channel value a
// is within t of c exactly when a - c + t lies in 0 .. 2t, one unsigned
// comparison. The tolerance is 0 .. 255 here.
class KeyTest {
public:
    KeyTest(Colour key, int tolerance)
        : blue_(tolerance - BlueOf(key)), green_(tolerance - GreenOf(key)), red_(tolerance - RedOf(key)),
          span_(2u * static_cast<std::uint32_t>(tolerance)) {}

    std::uint32_t Matches(const std::uint8_t* bgr) const {
        return static_cast<std::uint32_t>(static_cast<std::uint32_t>(bgr[0] + blue_) <= span_) &
               static_cast<std::uint32_t>(static_cast<std::uint32_t>(bgr[1] + green_) <= span_) &
               static_cast<std::uint32_t>(static_cast<std::uint32_t>(bgr[2] + red_) <= span_);
    }

private:
    int blue_;
    int green_;
    int red_;
    std::uint32_t span_;
};

struct RowKeyer {
    KeyTest test;
    std::uint32_t allowed;  // 0 when nothing may match
    std::array<std::uint8_t, 3> key;
    std::array<std::uint8_t, 3> other;

    // Keys `count` pixels; returns 1 when any matched.
    std::uint32_t Plain(const std::uint8_t* in, std::uint8_t* out, std::int32_t count) const {
        std::uint32_t any = 0;
        for (std::int32_t x = 0; x < count; ++x, in += 3, out += 3) {
            const std::uint32_t match = test.Matches(in) & allowed;
            any |= match;
            // All ones for a match, else zero: picks the key's bytes or the other's.
            const auto pick = static_cast<std::uint8_t>(0u - match);
            for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(other[c] ^ ((key[c] ^ other[c]) & pick));
        }
        return any;
    }
};

#if TOVEL_KEY_SSE2
// Sixteen pixels (48 bytes, three registers) at a time. Each byte is checked
// against its channel's bounds (c - t <= a <= c + t, saturated, as in the
// template search); a pixel matches when its three bytes do, which the byte
// holding its blue gathers from the two after it and hands on to them.
class Sse2Keyer {
public:
    Sse2Keyer(const RowKeyer& plain, Colour keyColour, int tolerance) : plain_(plain) {
        const std::array<std::uint8_t, 3> channel = {BlueOf(keyColour), GreenOf(keyColour), RedOf(keyColour)};
        std::array<std::uint8_t, 48> low{}, high{}, otherBytes{}, flip{}, first{}, second{}, third{};
        for (std::size_t i = 0; i < 48; ++i) {
            const std::size_t c = i % 3;
            low[i] = static_cast<std::uint8_t>(std::max(channel[c] - tolerance, 0));
            high[i] = static_cast<std::uint8_t>(std::min(channel[c] + tolerance, 255));
            otherBytes[i] = plain.other[c];
            flip[i] = static_cast<std::uint8_t>(plain.key[c] ^ plain.other[c]);
            first[i] = c == 0 ? 0xFF : 0;
            second[i] = c == 1 ? 0xFF : 0;
            third[i] = c == 2 ? 0xFF : 0;
        }
        for (int k = 0; k < 3; ++k) {
            low_[k] = Load(low.data() + 16 * k);
            high_[k] = Load(high.data() + 16 * k);
            other_[k] = Load(otherBytes.data() + 16 * k);
            flip_[k] = Load(flip.data() + 16 * k);
            first_[k] = Load(first.data() + 16 * k);
            second_[k] = Load(second.data() + 16 * k);
            third_[k] = Load(third.data() + 16 * k);
        }
    }

    std::uint32_t Row(const std::uint8_t* in, std::uint8_t* out, std::int32_t width) const {
        __m128i any = _mm_setzero_si128();
        std::int32_t x = 0;
        if (plain_.allowed != 0) {
            for (; x + 16 <= width; x += 16, in += 48, out += 48) {
                __m128i within[3];
                for (int k = 0; k < 3; ++k) {
                    const __m128i a = Load(in + 16 * k);
                    const __m128i outside = _mm_or_si128(_mm_subs_epu8(low_[k], a), _mm_subs_epu8(a, high_[k]));
                    within[k] = _mm_cmpeq_epi8(outside, _mm_setzero_si128());
                }
                // At each pixel's blue byte: all three channels within.
                __m128i whole[3];
                for (int k = 0; k < 3; ++k) {
                    const __m128i next = k < 2 ? within[k + 1] : _mm_setzero_si128();
                    whole[k] = _mm_and_si128(within[k], _mm_and_si128(Next(within[k], next, 1), Next(within[k], next, 2)));
                }
                for (int k = 0; k < 3; ++k) {
                    const __m128i before = k > 0 ? whole[k - 1] : _mm_setzero_si128();
                    const __m128i pick = _mm_or_si128(
                        _mm_and_si128(whole[k], first_[k]),
                        _mm_or_si128(_mm_and_si128(Previous(whole[k], before, 1), second_[k]),
                                     _mm_and_si128(Previous(whole[k], before, 2), third_[k])));
                    any = _mm_or_si128(any, pick);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * k),
                                     _mm_xor_si128(other_[k], _mm_and_si128(flip_[k], pick)));
                }
            }
        }
        const std::uint32_t rest = plain_.Plain(in, out, width - x);
        return rest | static_cast<std::uint32_t>(_mm_movemask_epi8(any) != 0);
    }

private:
    static __m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

    // Byte i of the result is byte i + n of the 32 bytes `v` then `after`.
    static __m128i Next(__m128i v, __m128i after, int n) {
        return n == 1 ? _mm_or_si128(_mm_srli_si128(v, 1), _mm_slli_si128(after, 15))
                      : _mm_or_si128(_mm_srli_si128(v, 2), _mm_slli_si128(after, 14));
    }

    // Byte i of the result is byte i - n of the 32 bytes `before` then `v`.
    static __m128i Previous(__m128i v, __m128i before, int n) {
        return n == 1 ? _mm_or_si128(_mm_slli_si128(v, 1), _mm_srli_si128(before, 15))
                      : _mm_or_si128(_mm_slli_si128(v, 2), _mm_srli_si128(before, 14));
    }

    const RowKeyer& plain_;
    __m128i low_[3], high_[3], other_[3], flip_[3], first_[3], second_[3], third_[3];
};
#endif

}  // namespace

KeyedImage KeyColour(const DibImage& source, Colour key, Colour other, int tolerance) {
    if (!source.IsValid()) return KeyedImage{};
    if (source.GetBpp() != 24) return KeyColour(To24Bit(source), key, other, tolerance);
    return KeyColour(TopDownView(source), key, other, tolerance);
}

KeyedImage KeyColour(const TopDownView& source, Colour key, Colour other, int tolerance) {
    KeyedImage result;
    if (source.Width() <= 0 || source.Height() <= 0) return result;
    if (!result.image.Create(source.Width(), source.Height(), 24)) return result;

    // A negative tolerance matches nothing; beyond 255 every channel is within it.
    const int t = std::clamp(tolerance, 0, 255);
    const RowKeyer plain{KeyTest(key, t), tolerance < 0 ? 0u : 1u, {BlueOf(key), GreenOf(key), RedOf(key)},
                         {BlueOf(other), GreenOf(other), RedOf(other)}};
#if TOVEL_KEY_SSE2
    const Sse2Keyer keyer(plain, key, t);
    const auto row = [&keyer](const std::uint8_t* in, std::uint8_t* out, std::int32_t width) {
        return keyer.Row(in, out, width);
    };
#else
    const auto row = [&plain](const std::uint8_t* in, std::uint8_t* out, std::int32_t width) {
        return plain.Plain(in, out, width);
    };
#endif
    const MutableTopDownView to(result.image);
    std::uint32_t any = 0;
    for (std::int32_t y = 0; y < source.Height(); ++y) any |= row(source.Row(y), to.Row(y), source.Width());
    result.anyMatched = any != 0;
    return result;
}

}  // namespace tovel::image
