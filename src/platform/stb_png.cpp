#include "platform/stb_png.h"

#include <zlib.h>

#include <cstring>
#include <limits>
#include <new>

namespace {

// stb's allocation hooks: operator new, nothrow, since stb checks for null.
void* StbAllocate(std::size_t size) { return ::operator new(size, std::nothrow); }

void StbFree(void* block) { ::operator delete(block); }

// realloc with the old size that stb passes: on failure the old block stays.
void* StbReallocate(void* block, std::size_t oldSize, std::size_t newSize) {
    void* moved = StbAllocate(newSize);
    if (moved == nullptr) return nullptr;
    if (block != nullptr) std::memcpy(moved, block, oldSize < newSize ? oldSize : newSize);
    StbFree(block);
    return moved;
}

// stb_image_write's deflate is slow and loose; zlib's at its default level
// takes a frame in a fraction of the time and to fewer bytes.
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*stbLevel*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(StbAllocate(size));
    if (out == nullptr) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(length), Z_DEFAULT_COMPRESSION) != Z_OK) {
        StbFree(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}  // namespace

// PNG alone, from memory alone, every function private to this file. stb's
// own size limit is lifted because ours (FitsImage) is checked before stb
// is called, and is the smaller.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 0x7FFFFFFF
#define STBI_MALLOC(size) StbAllocate(size)
#define STBI_REALLOC_SIZED(block, oldSize, newSize) StbReallocate(block, oldSize, newSize)
#define STBI_FREE(block) StbFree(block)
#include <stb_image.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STBIW_MALLOC(size) StbAllocate(size)
#define STBIW_REALLOC_SIZED(block, oldSize, newSize) StbReallocate(block, oldSize, newSize)
#define STBIW_FREE(block) StbFree(block)
#define STBIW_ZLIB_COMPRESS ZlibCompress
#include <stb_image_write.h>

namespace tovel::platform::png {
namespace {

// stb's pixels, freed on every path.
struct StbPixels {
    stbi_uc* data = nullptr;
    ~StbPixels() { stbi_image_free(data); }
};

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool DecodeWithStb(std::span<const std::uint8_t> plainFile, Bitmap& out, std::string& error) {
    if (plainFile.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "too long to decode";
        return false;
    }
    int width = 0;
    int height = 0;
    int channelsInFile = 0;
    constexpr int kRgb = 3;
    StbPixels rgb{stbi_load_from_memory(plainFile.data(), static_cast<int>(plainFile.size()), &width, &height,
                                        &channelsInFile, kRgb)};
    if (rgb.data == nullptr) {
        const char* reason = stbi_failure_reason();
        error = std::string("cannot decode: ") + (reason != nullptr && *reason != '\0' ? reason : "no reason given");
        return false;
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const stbi_uc* p = rgb.data;
    for (std::uint32_t& word : out.pixels) {
        word = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
        p += kRgb;
    }
    return true;
}

std::vector<std::uint8_t> EncodeWithStb(const Bitmap& bitmap) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(bitmap.pixels.size() * 3);
    for (std::uint32_t word : bitmap.pixels) {
        rgb.insert(rgb.end(), {static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 8),
                               static_cast<std::uint8_t>(word)});
    }
    std::vector<std::uint8_t> file;
    if (!stbi_write_png_to_func(AppendBytes, &file, bitmap.width, bitmap.height, 3, rgb.data(), bitmap.width * 3)) {
        return {};
    }
    return file;
}

}  // namespace tovel::platform::png
