// The PNG reader and writer where no libpng is packaged (the Windows build):
// our own checks of the file's chunks first, then stb_image decodes a file
// that holds nothing but the image.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/png_chunks.h"
#include "platform/png_file.h"
#include "platform/png_header.h"
#include "platform/png_image_data.h"
#include "platform/stb_png.h"

namespace tovel::platform {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// The file with nothing but its image, its image data inflated to the bytes
// its header needs and stored (see PlainFile), once its chunks are checked.
std::optional<std::vector<std::uint8_t>> PlainFileOf(std::span<const std::uint8_t> data, std::string& reason) {
    png::Contents contents;
    std::vector<std::uint8_t> filtered;
    if (!png::WalkChunks(data, contents, reason) || !png::InflateImageData(contents, filtered, reason)) return std::nullopt;
    return png::PlainFile(contents, filtered);
}

// stb is handed the image alone, and only once all of our checks have passed.
bool ReadPng(std::span<const std::uint8_t> data, const std::string& name, Bitmap& out, std::string* error) {
    std::string reason;
    const auto plain = PlainFileOf(data, reason);
    if (!plain || !png::DecodeWithStb(*plain, out, reason)) {
        out = Bitmap{};
        SetError(error, name + ": " + reason);
        return false;
    }
    return true;
}

// The longest file we read for a header: its image data stored without
// compression at twice the length (no encoder's framing comes near), and
// room for metadata.
std::uint64_t LongestFile(const png::Header& header) {
    constexpr std::uint64_t kMetadataBytes = std::uint64_t{64} << 20;
    return 2 * png::ImageDataBytes(header) + kMetadataBytes;
}

// The whole file in memory, once its header says the image may be read and
// its length is one such an image can have. nullopt with the reason otherwise.
std::optional<std::vector<std::uint8_t>> ReadWhole(std::FILE* file, std::uint64_t length, std::string& reason) {
    std::vector<std::uint8_t> start(png::kStartBytes);
    start.resize(std::fread(start.data(), 1, start.size(), file));
    const auto header = png::ParseStart(start, reason);
    if (!header) return std::nullopt;
    reason = png::SizeRefusal(*header, length);
    if (!reason.empty()) return std::nullopt;
    if (length > LongestFile(*header)) {
        reason = std::to_string(length) + " bytes is longer than any PNG of " + std::to_string(header->width) + " x " +
                 std::to_string(header->height) + " pixels needs";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    std::memcpy(bytes.data(), start.data(), start.size());
    const std::size_t rest = bytes.size() - start.size();
    if (std::fread(bytes.data() + start.size(), 1, rest, file) != rest) {
        reason = "cannot read the whole file";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

bool ReadPngFile(const std::string& path, Bitmap& out, std::string* error) {
    out = Bitmap{};
    const File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        SetError(error, path + ": " + std::strerror(errno));
        return false;
    }
    std::error_code unknown;
    const std::uintmax_t length = std::filesystem::file_size(path, unknown);
    std::string reason;
    const auto bytes = unknown ? std::nullopt : ReadWhole(file.get(), length, reason);
    if (!bytes) {
        SetError(error, path + ": " + (unknown ? unknown.message() : reason));
        return false;
    }
    return ReadPng(*bytes, path, out, error);
}

bool ReadPngData(std::span<const std::uint8_t> data, Bitmap& out, std::string* error) {
    out = Bitmap{};
    return ReadPng(data, "PNG data", out, error);
}

bool WritePngFile(const std::string& path, const Bitmap& bitmap, std::string* error) {
    if (bitmap.Empty() ||
        bitmap.pixels.size() != static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height)) {
        SetError(error, path + ": empty or inconsistent bitmap");
        return false;
    }
    const std::vector<std::uint8_t> bytes = png::EncodeWithStb(bitmap);
    if (bytes.empty()) {
        SetError(error, path + ": cannot encode the image");
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        SetError(error, path + ": " + std::strerror(errno));
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (!written || std::fclose(file.release()) != 0) {
        SetError(error, path + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace tovel::platform
