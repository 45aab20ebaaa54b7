#pragma once

#include "image/dib_image.h"
#include "platform/pixel_row_sink.h"

namespace tovel::image {

// Lets a capture write straight into a 24-bit image, row by row, as
// FromBitmapHandle would from the whole Bitmap.
class DibRowSink final : public platform::PixelRowSink {
public:
    explicit DibRowSink(DibImage& image) : image_(image) {}

    bool Start(std::int32_t width, std::int32_t height) override { return image_.ShapeTopDown24(width, height); }
    void Row(std::int32_t y, std::int32_t x, const platform::PixelWord* pixels, std::int32_t count) override {
        image_.PackTopDownRow(y, x, pixels, count);
    }

private:
    DibImage& image_;
};

}  // namespace tovel::image
