#include "image/pixel_rows.h"

#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace tovel::image {

namespace {

#if defined(__GNUC__) && defined(__x86_64__)
#define TOVEL_PACK_SSSE3 1
// Four pixels per byte shuffle: the processor has it almost everywhere, and
// the build's baseline (SSE2) does not, so it is asked for at run time.
// Stores 16 bytes for 12, so it stops while two further pixels remain in the
// row; returns how many pixels it packed.
__attribute__((target("ssse3"))) std::int32_t PackRowSsse3(const std::uint32_t* in, std::uint8_t* out,
                                                              std::int32_t width) {
    const __m128i order = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    std::int32_t x = 0;
    for (; x + 6 <= width; x += 4, out += 12) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(pixels, order));
    }
    return x;
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#else
#define TOVEL_PACK_SSSE3 0
#endif

}  // namespace

// Four pixels go out as one 8-byte and one 4-byte store, so that a window
// snapshot costs little more than reading it; the byte loop finishes the row
// and serves targets that are not little-endian.
void PackWordRow(const std::uint32_t* in, std::uint8_t* out, std::int32_t width) {
    std::int32_t x = 0;
#if TOVEL_PACK_SSSE3
    if (HasSsse3()) {
        x = PackRowSsse3(in, out, width);
        out += 3 * static_cast<std::size_t>(x);
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kRgb = 0xFFFFFF;
        for (; x + 4 <= width; x += 4, out += 12) {
            const std::uint64_t p0 = in[x] & kRgb;
            const std::uint64_t p1 = in[x + 1] & kRgb;
            const std::uint64_t p2 = in[x + 2] & kRgb;
            const std::uint64_t p3 = in[x + 3] & kRgb;
            const std::uint64_t low = p0 | (p1 << 24) | (p2 << 48);
            const auto high = static_cast<std::uint32_t>((p2 >> 16) | (p3 << 8));
            std::memcpy(out, &low, sizeof low);
            std::memcpy(out + 8, &high, sizeof high);
        }
    }
    for (; x < width; ++x, out += 3) {
        const std::uint32_t word = in[x];
        out[0] = static_cast<std::uint8_t>(word & 0xFFu);
        out[1] = static_cast<std::uint8_t>((word >> 8) & 0xFFu);
        out[2] = static_cast<std::uint8_t>((word >> 16) & 0xFFu);
    }
}

namespace {

#if TOVEL_PACK_SSSE3
// Four pixels per shuffle, as PackWordRow's reverse. Loads 16 bytes for 12,
// so it stops while two further pixels remain in the row; returns how many
// pixels it unpacked.
__attribute__((target("ssse3"))) std::int32_t UnpackRowSsse3(const std::uint8_t* in, std::uint32_t* out,
                                                              std::int32_t width) {
    const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    std::int32_t x = 0;
    for (; x + 6 <= width; x += 4, in += 12) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_shuffle_epi8(bytes, order));
    }
    return x;
}
#endif

}  // namespace

void UnpackBgrRow(const std::uint8_t* in, std::uint32_t* out, std::int32_t width) {
    std::int32_t x = 0;
#if TOVEL_PACK_SSSE3
    if (HasSsse3()) {
        x = UnpackRowSsse3(in, out, width);
        in += 3 * static_cast<std::size_t>(x);
    }
#endif
    for (; x < width; ++x, in += 3) {
        out[x] = std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16;
    }
}

}  // namespace tovel::image
