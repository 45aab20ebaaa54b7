/*
 * Runs TextRecog::MatchGlyph on a fuzzed glyph image in one of two ways. The first builds the
 * recogniser from the source alone and inits it with one of three set numbers. The second gives it
 * a table made of all the data left and a set number from -3 to 12. NoRegions returns an empty
 * image for any region, so only the glyph passed in is read.
 */
#include <vector>

#include "fuzz_input.h"
#include "recog/text_recog.h"

namespace {

class NoRegions : public tovel::recog::RegionSource {
public:
    tovel::image::DibImage CopyRegion(tovel::platform::WindowId, const tovel::Rect&) override { return {}; }
};

}  // namespace

// Glyph images against the compiled table and against arbitrary tables,
// which must never be read beyond their end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const tovel::image::DibImage glyph = tovel::fuzz::TakeImage(data);
    const std::uint32_t ink = data.ConsumeBool() ? 0u : data.ConsumeIntegral<std::uint32_t>();
    const bool exact = data.ConsumeBool();
    NoRegions none;
    if (data.ConsumeBool()) {
        tovel::recog::TextRecog recog(none);
        recog.Init(1, 0, 0, data.PickValueInArray({2010, 2011, 7}));
        (void)recog.MatchGlyph(glyph, ink, exact);
        return 0;
    }
    std::vector<std::int32_t> table;
    const std::int32_t setId = data.ConsumeIntegralInRange<std::int32_t>(-3, 12);
    // Every remaining byte goes into the table, so both its length and its entries vary; entries
    // are small numbers or one of four extremes.
    while (data.remaining_bytes() > 0) {
        table.push_back(data.ConsumeBool() ? data.ConsumeIntegralInRange<std::int32_t>(-12, 12)
                                           : data.PickValueInArray({2000, -9999, INT32_MIN, INT32_MAX}));
    }
    tovel::recog::TextRecog recog(none, table);
    recog.Init(1, 0, 0, setId);
    (void)recog.MatchGlyph(glyph, ink, exact);
    return 0;
}
