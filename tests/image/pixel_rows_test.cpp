#include "image/pixel_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tovel::image {
namespace {

// Rows are converted several pixels at a time with a byte-by-byte finish:
// every width up to two groups and a remainder must come out pixel for
// pixel and write nothing past the row. The row is allocated to its exact
// size, so that the address sanitizer catches a read past it.
TEST(PixelRows, UnpackingReadsAndWritesEachPixelOfEveryWidth) {
    for (std::int32_t width = 1; width <= 13; ++width) {
        SCOPED_TRACE(width);
        std::vector<std::uint8_t> bytes(3 * static_cast<std::size_t>(width));
        for (std::int32_t i = 0; i < 3 * width; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + 11);
        std::vector<std::uint32_t> words(static_cast<std::size_t>(width) + 4, 0xDEADBEEFu);
        UnpackBgrRow(bytes.data(), words.data(), width);
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = &bytes[3 * static_cast<std::size_t>(x)];
            EXPECT_EQ(words[static_cast<std::size_t>(x)], std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16) << x;
        }
        for (std::size_t x = static_cast<std::size_t>(width); x < words.size(); ++x) EXPECT_EQ(words[x], 0xDEADBEEFu);

        // And back: packing what was unpacked gives the bytes again, and
        // leaves what follows the row alone.
        std::vector<std::uint8_t> packed(bytes.size() + 8, 0x5A);
        PackWordRow(words.data(), packed.data(), width);
        for (std::size_t i = 0; i < packed.size(); ++i) EXPECT_EQ(packed[i], i < bytes.size() ? bytes[i] : 0x5A) << i;
    }
}

}  // namespace
}  // namespace tovel::image
