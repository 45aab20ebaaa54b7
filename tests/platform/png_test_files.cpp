#include "png_test_files.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace tovel::platform::png_test {
namespace {

struct Writer {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::FILE* file = nullptr;
    char message[256] = {};

    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer() {
        png_destroy_write_struct(&png, &info);
        if (file != nullptr) std::fclose(file);
    }
};

[[noreturn]] void OnError(png_structp png, png_const_charp text) {
    auto* writer = static_cast<Writer*>(png_get_error_ptr(png));
    std::snprintf(writer->message, sizeof writer->message, "%s", text);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void PutBigEndian(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The smallest profile libpng accepts: a display profile in RGB with the D50
// illuminant and no tags. It says nothing a reader could apply.
std::vector<std::uint8_t> BareIccProfile() {
    std::vector<std::uint8_t> profile(132, 0);
    PutBigEndian(profile, 0, 132);
    PutBigEndian(profile, 8, 0x02100000);
    const auto text = [&](std::size_t at, const char* four) { std::copy(four, four + 4, profile.begin() + at); };
    text(12, "mntr");
    text(16, "RGB ");
    text(20, "XYZ ");
    text(36, "acsp");
    PutBigEndian(profile, 68, 0x0000F6D6);
    PutBigEndian(profile, 72, 0x00010000);
    PutBigEndian(profile, 76, 0x0000D32D);
    return profile;
}

int PngColourType(ColourType type) { return static_cast<int>(type); }

// Only plain data is created in this frame, so libpng may jump out of it.
bool WriteWithLibpng(Writer& w, png_uint_32 width, png_uint_32 height, const Layout& layout, const png_color* palette,
                     int paletteSize, png_bytepp rows, png_const_bytep icc, png_uint_32 iccSize) {
    if (setjmp(png_jmpbuf(w.png))) return false;
    png_init_io(w.png, w.file);
    png_set_IHDR(w.png, w.info, width, height, layout.bitDepth, PngColourType(layout.colourType),
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    if (paletteSize > 0) png_set_PLTE(w.png, w.info, palette, paletteSize);
    if (!layout.transparency.empty()) {
        png_set_tRNS(w.png, w.info, layout.transparency.data(), static_cast<int>(layout.transparency.size()), nullptr);
    }
    if (layout.gamma) png_set_gAMA(w.png, w.info, *layout.gamma);
    if (layout.srgb) png_set_sRGB(w.png, w.info, PNG_sRGB_INTENT_PERCEPTUAL);
    if (layout.chromaticities) png_set_cHRM(w.png, w.info, 0.3457, 0.3585, 0.70, 0.29, 0.12, 0.80, 0.15, 0.02);
    if (iccSize > 0) png_set_iCCP(w.png, w.info, "bare", PNG_COMPRESSION_TYPE_BASE, icc, iccSize);
    png_write_info(w.png, w.info);
    png_write_image(w.png, rows);
    png_write_end(w.png, nullptr);
    return true;
}

void AppendChunk(std::vector<std::uint8_t>& file, const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    const std::size_t at = file.size();
    file.resize(at + 4);
    PutBigEndian(file, at, static_cast<std::uint32_t>(data.size()));
    file.insert(file.end(), body.begin(), body.end());
    const auto crc = static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    file.resize(file.size() + 4);
    PutBigEndian(file, file.size() - 4, crc);
}

}  // namespace

bool WriteRows(const std::string& path, std::int32_t width, const Layout& layout, const std::vector<Row>& rows,
               std::string* error) {
    Writer w;
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, OnError, OnWarning);
    if (w.png != nullptr) w.info = png_create_info_struct(w.png);
    w.file = std::fopen(path.c_str(), "wb");
    if (w.info == nullptr || w.file == nullptr) {
        if (error) *error = path + ": cannot start writing";
        return false;
    }
    std::vector<png_color> palette;
    for (std::uint32_t c : layout.palette) {
        palette.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    }
    std::vector<png_bytep> rowPointers;
    for (const Row& row : rows) rowPointers.push_back(const_cast<png_bytep>(row.data()));
    const std::vector<std::uint8_t> icc = layout.iccProfile ? BareIccProfile() : std::vector<std::uint8_t>{};
    if (!WriteWithLibpng(w, static_cast<png_uint_32>(width), static_cast<png_uint_32>(rows.size()), layout,
                         palette.data(), static_cast<int>(palette.size()), rowPointers.data(), icc.data(),
                         static_cast<png_uint_32>(icc.size()))) {
        if (error) *error = path + ": " + w.message;
        return false;
    }
    return true;
}

std::vector<Row> TrueColourRows(const Bitmap& bitmap, bool alpha, int bitDepth) {
    std::vector<Row> rows;
    for (std::int32_t y = 0; y < bitmap.height; ++y) {
        Row row;
        for (std::int32_t x = 0; x < bitmap.width; ++x) {
            const std::uint32_t word = bitmap.At(x, y);
            const std::array<std::uint8_t, 4> samples = {static_cast<std::uint8_t>(word >> 16),
                                                         static_cast<std::uint8_t>(word >> 8),
                                                         static_cast<std::uint8_t>(word),
                                                         static_cast<std::uint8_t>(x * 7 + y * 13)};
            for (std::size_t s = 0; s < (alpha ? 4u : 3u); ++s) {
                row.push_back(samples[s]);
                if (bitDepth == 16) row.push_back(static_cast<std::uint8_t>(x * 31 + y * 17 + static_cast<int>(s) * 89));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<std::uint8_t> PngDeclaringSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header(13, 0);
    PutBigEndian(header, 0, width);
    PutBigEndian(header, 4, height);
    header[8] = 8;  // bits per sample
    header[9] = 2;  // RGB
    AppendChunk(file, "IHDR", header);
    // One filter byte and one black pixel, compressed.
    const std::array<Bytef, 4> raw = {0, 0, 0, 0};
    std::vector<std::uint8_t> data(compressBound(raw.size()));
    uLongf size = data.size();
    compress(data.data(), &size, raw.data(), raw.size());
    data.resize(size);
    AppendChunk(file, "IDAT", data);
    AppendChunk(file, "IEND", {});
    return file;
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace tovel::platform::png_test
