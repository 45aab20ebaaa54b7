#include "platform/png_file.h"

#include <png.h>

#include <cstring>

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

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

bool ReadPngFile(const std::string& path, Bitmap& out, std::string* error) {
    out = Bitmap{};
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, path.c_str())) {
        SetError(error, path + ": " + png.image.message);
        return false;
    }
    // BGRA in memory is exactly our word layout, with the alpha byte unused.
    png.image.format = PNG_FORMAT_BGRA;
    const auto width = static_cast<std::int32_t>(png.image.width);
    const auto height = static_cast<std::int32_t>(png.image.height);
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) {
        SetError(error, path + ": unsupported image size");
        return false;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!png_image_finish_read(&png.image, nullptr, pixels.data(), 0, nullptr)) {
        SetError(error, path + ": " + png.image.message);
        return false;
    }
    for (auto& word : pixels) word &= 0x00FFFFFFu;
    out.width = width;
    out.height = height;
    out.pixels = std::move(pixels);
    return true;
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
