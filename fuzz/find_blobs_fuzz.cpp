/*
 * Drives FindBlobs with a fuzzed mask: a small image from TakeImage, sometimes cut down to a
 * fuzzed rectangle, four fuzzed limits, a result list that may already hold one rectangle, and a
 * fuzzed last argument from -2 to 60.
 */
#include "fuzz_input.h"
#include "image/find_blobs.h"
#include "image/image_region.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    tovel::image::DibImage mask = tovel::fuzz::TakeImage(data);
    if (data.ConsumeBool()) mask = tovel::image::CopyImageRegion(mask, tovel::fuzz::TakeRect(data));
    const tovel::image::BlobLimits limits{tovel::fuzz::TakeCoordinate(data), tovel::fuzz::TakeCoordinate(data),
                                          tovel::fuzz::TakeCoordinate(data), tovel::fuzz::TakeCoordinate(data)};
    std::vector<tovel::Rect> list;
    if (data.ConsumeBool()) list.push_back(tovel::fuzz::TakeRect(data));
    // White is the first palette colour, so it often forms blobs; the other branch also tries
    // colours whose top byte is set.
    const std::uint32_t colour = data.ConsumeBool() ? 0x00FFFFFFu : data.ConsumeIntegral<std::uint32_t>();
    tovel::image::FindBlobs(mask, colour, limits, list, data.ConsumeIntegralInRange<std::int32_t>(-2, 60));
    return 0;
}
