// Its own executable: it replaces the global allocation functions to see the
// largest block the reader asks for, and refuses any big one so that a
// reader which would take gigabytes fails here without taking them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

#include "platform/png_file.h"
#include "png_test_files.h"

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
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tovel_png_size_" + std::to_string(::getpid()) + ".png")).string();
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
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace tovel::platform
