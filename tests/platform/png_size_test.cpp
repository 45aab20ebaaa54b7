// Its own executable: it replaces the global allocation functions to see the
// largest block the reader asks for, and refuses any big one so that a
// reader which would take gigabytes fails here without taking them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "png_chunk_edit.h"
#include "png_test_files.h"
#include "temp_folder.h"

namespace {

constexpr std::size_t kRefusedBlock = std::size_t{64} << 20;
std::atomic<std::size_t> largestBlock{0};

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    std::size_t seen = largestBlock.load(std::memory_order_relaxed);
    while (size > seen && !largestBlock.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
    if (size > kRefusedBlock) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too (stb's allocation hooks use them): left to the
// library or a sanitizer, they would allocate where the delete above
// cannot free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tovel::platform {
namespace {

// A file of a few dozen bytes may declare any size; the reader must refuse
// one no image can hold, or one the file is far too short to hold, from the
// header alone, not after allocating for it.
TEST(PngDeclaredSize, TooLargeIsRefusedFromTheHeaderBeforeAllocating) {
    struct Case {
        std::uint32_t width;
        std::uint32_t height;
    };
    const Case cases[] = {
        // More than an image can hold.
        {32768, 32768}, {20000, 20000}, {16384, 5462}, {2147483647, 1}, {1, 2147483647}, {100000, 3000},
        // Less, but more than a few dozen bytes of compressed data can hold.
        {16384, 5461}, {1, 67108864}, {4000, 4000},
    };
    const test::TempFolder folder;
    const std::string path = folder.File("declared.png");
    for (const Case& c : cases) {
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        const auto bytes = png_test::PngDeclaringSize(c.width, c.height);
        ASSERT_LT(bytes.size(), 100u);
        ASSERT_TRUE(png_test::WriteBytes(path, bytes));

        largestBlock = 0;
        Bitmap out;
        std::string error;
        bool read = false;
        bool threw = false;
        try {
            read = ReadPngFile(path, out, &error);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        EXPECT_FALSE(threw) << size << ": the reader asked for " << largestBlock.load() << " bytes";
        EXPECT_FALSE(read) << size;
        EXPECT_TRUE(out.Empty()) << size;
        EXPECT_NE(error.find(size), std::string::npos) << size << ": the refusal names the size: " << error;
        EXPECT_LT(largestBlock.load(), std::size_t{1} << 20) << size;
    }
}

// Image data whose stream goes on far past the image: a few dozen kilobytes
// may inflate to gigabytes. What the header needs is read; the rest is
// never inflated, so it costs nothing.
TEST(PngDeclaredSize, ImageDataPastTheImageIsNeverInflated) {
    auto chunks = png_test::SplitChunks(png_test::PngDeclaringSize(2, 1));
    const auto data = std::find_if(chunks.begin(), chunks.end(), [](const png_test::Chunk& c) { return c.type == "IDAT"; });
    ASSERT_NE(data, chunks.end());
    constexpr std::size_t kZeros = std::size_t{64} << 20;
    data->data = png_test::Deflated({0, 0x12, 0x34, 0x56, 0x65, 0x43, 0x21}, kZeros);
    const auto bytes = png_test::JoinChunks(chunks);
    ASSERT_LT(bytes.size(), kZeros / 1000);

    largestBlock = 0;
    Bitmap out;
    std::string error;
    bool read = false;
    try {
        read = ReadPngData(bytes, out, &error);
    } catch (const std::bad_alloc&) {
        FAIL() << "the reader asked for " << largestBlock.load() << " bytes";
    }
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(out.pixels, (std::vector<std::uint32_t>{0x123456, 0x654321}));
    EXPECT_LT(largestBlock.load(), std::size_t{1} << 20);
}

}  // namespace
}  // namespace tovel::platform
