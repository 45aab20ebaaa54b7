/*
 * Feeds a fuzzed picture to TextRecog's two readers. ReadText goes through PictureSource, which
 * cuts each rectangle asked for out of the picture with CopyImageRegion. ReadTextFromImage takes
 * the whole picture. Both get a fuzzed key colour, other colour, tolerance and advance, and
 * ParseNumber then gets a random string of up to 24 characters.
 */
#include "fuzz_input.h"
#include "image/image_region.h"
#include "recog/text_recog.h"

namespace {

// Serves rectangles of one picture, as the screen reader serves its snapshot.
class PictureSource : public tovel::recog::RegionSource {
public:
    explicit PictureSource(const tovel::image::DibImage& picture) : picture_(picture) {}
    tovel::image::DibImage CopyRegion(tovel::platform::WindowId, const tovel::Rect& rect) override {
        return tovel::image::CopyImageRegion(picture_, rect);
    }

private:
    // Held by reference, so the picture must outlive the source, as the local in the entry point
    // does.
    const tovel::image::DibImage& picture_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const tovel::image::DibImage picture = tovel::fuzz::TakeImage(data);
    PictureSource source(picture);
    tovel::recog::TextRecog recog(source);
    recog.Init(1, 0, 0, data.PickValueInArray({2010, 2011, 2001, 0}));
    const std::uint32_t key = data.ConsumeBool() ? 0u : data.ConsumeIntegral<std::uint32_t>();
    const std::uint32_t other = data.ConsumeIntegral<std::uint32_t>();
    const int tolerance = data.ConsumeIntegralInRange<int>(-10, 300);
    // Advance is 1 half the time, otherwise any int, zero and negatives included.
    const int advance = data.ConsumeBool() ? 1 : data.ConsumeIntegral<int>();
    if (data.ConsumeBool()) {
        (void)recog.ReadText(tovel::fuzz::TakeRect(data), key, other, tolerance, advance);
    } else {
        (void)recog.ReadTextFromImage(picture, key, other, tolerance, advance);
    }
    (void)tovel::recog::TextRecog::ParseNumber(data.ConsumeRandomLengthString(24));
    return 0;
}
