#include "platform/png_image_data.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace tovel::platform::png {
namespace {

// zlib's stream state, ended on every path.
class Inflater {
public:
    Inflater() {
        std::memset(&stream_, 0, sizeof stream_);
        ready_ = inflateInit(&stream_) == Z_OK;
    }
    ~Inflater() {
        if (ready_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Ready() const { return ready_; }
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_;
    bool ready_ = false;
};

// Inflates the stream's current input onto the end of `out`, a buffer at a
// time, until the input is used up, the stream ends or fails, or `out` holds
// `wanted` bytes. The zlib code of the last call.
int InflateInto(z_stream& stream, std::vector<std::uint8_t>& out, std::uint64_t wanted) {
    std::array<Bytef, 1 << 16> buffer;
    int code = Z_OK;
    while (code == Z_OK && out.size() < wanted) {
        const std::uint64_t room = std::min<std::uint64_t>(buffer.size(), wanted - out.size());
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(room);
        code = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), buffer.data(), buffer.data() + (room - stream.avail_out));
        // No progress, or room left over, means the input is used up.
        if (code == Z_BUF_ERROR) return Z_OK;
        if (code == Z_OK && stream.avail_out > 0) break;
    }
    return code;
}

}  // namespace

bool InflateImageData(const Contents& contents, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    const std::uint64_t wanted = ImageDataBytes(contents.header);
    Inflater inflater;
    if (!inflater.Ready()) {
        error = "image data: out of memory";
        return false;
    }
    z_stream& stream = inflater.Stream();
    int code = Z_OK;
    for (auto piece = contents.imageData.begin(); piece != contents.imageData.end() && out.size() < wanted; ++piece) {
        stream.next_in = const_cast<Bytef*>(piece->data());
        stream.avail_in = static_cast<uInt>(piece->size());
        code = InflateInto(stream, out, wanted);
        if (code != Z_OK) break;
    }
    if (out.size() == wanted) return true;
    if (code != Z_OK && code != Z_STREAM_END) {
        error = std::string("image data: ") + (stream.msg != nullptr ? stream.msg : "zlib error " + std::to_string(code));
    } else {
        error = "not enough image data: " + std::to_string(out.size()) + " of " + std::to_string(wanted) + " bytes";
    }
    out.clear();
    return false;
}

}  // namespace tovel::platform::png
