#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tovel::platform {
namespace {

// png_image keeps libpng's own state; it must be freed on every path.
struct PngImage {
    png_image image;
    PngImage() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

// One read through libpng's row interface, which converts nothing it is not
// asked to: the simplified interface would apply the file's gamma and colour
// chunks (a 16-bit file counts as linear light), and a frame is pixel
// values, not colours to reproduce.
struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[200] = {};

    PngReader();
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp text) {
    auto* reader = static_cast<PngReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", text);
    png_longjmp(png, 1);
}

// Ancillary chunks are skipped unread, so libpng has nothing to warn about
// that matters to a frame.
void OnPngWarning(png_structp, png_const_charp) {}

PngReader::PngReader() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnPngError, OnPngWarning);
    if (png != nullptr) info = png_create_info_struct(png);
}

// The two steps below run libpng, which leaves them by longjmp on an error;
// only plain data lives in their frames so that no destructor is skipped.

// Reads the chunks up to the image data (nothing in proportion to the
// image's size is allocated yet), ignoring every ancillary one but
// tRNS (gAMA, cHRM, sRGB, iCCP, sBIT, bKGD among them).
bool ReadPngHeader(PngReader& r, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_keep_unknown_chunks(r.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    // Any size the format allows passes here; ours is checked next, by what
    // an image can hold, with a reason that names it.
    png_set_user_limits(r.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(r.png, r.info);
    width = png_get_image_width(r.png, r.info);
    height = png_get_image_height(r.png, r.info);
    return true;
}

// Every layout becomes 8-bit blue, green, red, zero, which is our word in
// memory: palette entries looked up, grey levels widened by repeating their
// bits and copied to all three channels, 16-bit samples cut to their high
// byte, alpha (and tRNS) dropped, never composed.
bool ReadPngPixels(PngReader& r, png_uint_32 width, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    const png_byte colourType = png_get_color_type(r.png, r.info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
    if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(r.png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(r.png);
    png_set_strip_16(r.png);
    png_set_strip_alpha(r.png);
    png_set_bgr(r.png);
    png_set_filler(r.png, 0, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    if (png_get_rowbytes(r.png, r.info) != static_cast<png_size_t>(width) * 4) png_error(r.png, "unexpected pixel layout");
    png_read_image(r.png, rows);
    return true;
}

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

struct MemorySource {
    std::span<const std::uint8_t> rest;
};

void ReadFromMemory(png_structp png, png_bytep to, png_size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->rest.size()) png_error(png, "file ends early");
    std::memcpy(to, source->rest.data(), length);
    source->rest = source->rest.subspan(length);
}

// Deflate codes at most 258 bytes in two bits.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// The least filtered image data a PNG of this header holds: every row with
// its filter byte, no interlacing (which only adds bytes).
std::uint64_t LeastImageData(const PngReader& r, png_uint_32 width, png_uint_32 height) {
    const std::uint64_t bitsPerPixel = std::uint64_t{png_get_channels(r.png, r.info)} * png_get_bit_depth(r.png, r.info);
    return std::uint64_t{height} * (1 + (width * bitsPerPixel + 7) / 8);
}

// The size is checked from the header, before anything in proportion to it
// is allocated: a file of a few bytes may declare any size. Beyond what an
// image can hold, a size the file is too short to compress is refused too,
// when the file's length is known, so that a few bytes never cost hundreds of
// megabytes.
bool ReadPng(PngReader& reader, const std::string& name, std::optional<std::uint64_t> sourceBytes, Bitmap& out,
             std::string* error) {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    if (!ReadPngHeader(reader, width, height)) {
        SetError(error, name + ": " + reader.message);
        return false;
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (!FitsImage(width, height)) {
        SetError(error, name + ": the image is " + size + " pixels, more than an image can hold");
        return false;
    }
    if (sourceBytes && LeastImageData(reader, width, height) / kMaxDeflateRatio > *sourceBytes) {
        SetError(error, name + ": " + std::to_string(*sourceBytes) + " bytes cannot hold an image of " + size + " pixels");
        return false;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(pixels.data() + std::size_t{y} * width);
    if (!ReadPngPixels(reader, width, rows.data())) {
        SetError(error, name + ": " + reader.message);
        return false;
    }
    out.width = static_cast<std::int32_t>(width);
    out.height = static_cast<std::int32_t>(height);
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace

bool ReadPngFile(const std::string& path, Bitmap& out, std::string* error) {
    out = Bitmap{};
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        SetError(error, path + ": " + std::strerror(errno));
        return false;
    }
    PngReader reader;
    if (reader.info == nullptr) {
        SetError(error, path + ": out of memory");
        return false;
    }
    png_init_io(reader.png, file.get());
    std::error_code unknown;
    const std::uintmax_t length = std::filesystem::file_size(path, unknown);
    return ReadPng(reader, path, unknown ? std::nullopt : std::optional<std::uint64_t>(length), out, error);
}

bool ReadPngData(std::span<const std::uint8_t> data, Bitmap& out, std::string* error) {
    out = Bitmap{};
    PngReader reader;
    if (reader.info == nullptr) {
        SetError(error, "PNG data: out of memory");
        return false;
    }
    MemorySource source{data};
    png_set_read_fn(reader.png, &source, ReadFromMemory);
    return ReadPng(reader, "PNG data", data.size(), out, error);
}

bool WritePngFile(const std::string& path, const Bitmap& bitmap, std::string* error) {
    if (bitmap.Empty() ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        SetError(error, path + ": empty or inconsistent bitmap");
        return false;
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(bitmap.width);
    png.image.height = static_cast<png_uint_32>(bitmap.height);
    png.image.format = PNG_FORMAT_BGR;
    std::vector<std::uint8_t> bgr;
    bgr.reserve(bitmap.pixels.size() * 3);
    for (std::uint32_t word : bitmap.pixels) {
        bgr.push_back(static_cast<std::uint8_t>(word));
        bgr.push_back(static_cast<std::uint8_t>(word >> 8));
        bgr.push_back(static_cast<std::uint8_t>(word >> 16));
    }
    if (!png_image_write_to_file(&png.image, path.c_str(), 0, bgr.data(), 0, nullptr)) {
        SetError(error, path + ": " + png.image.message);
        return false;
    }
    return true;
}

}  // namespace tovel::platform
