/*
 * Chains KeyColour into FindBlobs. A fuzzed image is keyed on one colour with a tolerance from
 * -300 to 300, including negative ones. The keyed image is then searched for blobs of that same
 * key colour. The first two limits are kept small, and the last two come from TakeCoordinate.
 */
#include "fuzz_input.h"
#include "image/find_blobs.h"
#include "image/key_colour.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const tovel::image::DibImage source = tovel::fuzz::TakeImage(data);
    const std::uint32_t key = data.ConsumeIntegral<std::uint32_t>();
    const std::uint32_t other = data.ConsumeIntegral<std::uint32_t>();
    const int tolerance = data.ConsumeIntegralInRange<int>(-300, 300);
    tovel::image::KeyedImage keyed = tovel::image::KeyColour(source, key, other, tolerance);
    const tovel::image::BlobLimits limits{data.ConsumeIntegralInRange<std::int32_t>(-5, 60),
                                          data.ConsumeIntegralInRange<std::int32_t>(-5, 60),
                                          tovel::fuzz::TakeCoordinate(data), tovel::fuzz::TakeCoordinate(data)};
    std::vector<tovel::Rect> list;
    tovel::image::FindBlobs(keyed.image, key, limits, list, data.ConsumeIntegralInRange<std::int32_t>(0, 60));
    return 0;
}
