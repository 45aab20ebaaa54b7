#include "image/template_search.h"

#include <gtest/gtest.h>

#include <random>

#include "image/image_region.h"
#include "test_images.h"

namespace tovel::image {
namespace {

using testing_images::Art;
using testing_images::NoiseBitmap;
using testing_images::ToImage;

TEST(TemplateSearchTest, MissBudgetIsSinglePrecisionTruncated) {
    EXPECT_EQ(MissBudget(20, 19, 19), 72);
    EXPECT_EQ(MissBudget(10, 19, 19), 36);
    EXPECT_EQ(MissBudget(12, 19, 19), 43);
    EXPECT_EQ(MissBudget(0, 19, 19), 0);
    EXPECT_EQ(MissBudget(100, 19, 19), 361);
    EXPECT_LT(MissBudget(-5, 19, 19), 0);
}

TEST(TemplateSearchTest, LargerReferenceOrEmptyImageIsNotFound) {
    const DibImage small = Art({"##", "##"});
    const DibImage big = Art({"###", "###"});
    EXPECT_FALSE(FindTemplateInImage(small, big, 100, 0));
    EXPECT_FALSE(FindTemplateInImage(DibImage{}, small, 100, 0));
    EXPECT_FALSE(FindTemplateInImage(small, DibImage{}, 100, 0));
}

TEST(TemplateSearchTest, PercentHundredMatchesTopLeftAndZeroDemandsExactness) {
    const DibImage region = Art({".....", ".....", "...#.", "....."});
    const DibImage reference = Art({"#.", ".."}, 0x00FFFFFF, 0);
    EXPECT_EQ(FindTemplateInImage(region, reference, 100, 0), (Point{1, 1}));
    EXPECT_EQ(FindTemplateInImage(region, reference, 0, 0), (Point{4, 3}));
}

TEST(TemplateSearchTest, HigherRowWinsOverFewerMismatchesThenLeftmost) {
    // Row 0 at x = 3 has one mismatch, row 2 at x = 0 none; with a budget of
    // one the higher candidate wins.
    const DibImage region = Art({"...##.", "...#..", "##....", "##...."});
    const DibImage reference = Art({"##", "##"});
    EXPECT_EQ(FindTemplateInImage(region, reference, 25, 0), (Point{4, 1}));
    EXPECT_EQ(FindTemplateInImage(region, reference, 0, 0), (Point{1, 3}));
}

TEST(TemplateSearchTest, ToleranceIsInclusivePerChannel) {
    const DibImage region = Art({"#"}, 0x00808080);
    for (auto [refColour, tolerance, found] : {std::tuple{0x00808080u, 0, true}, {0x00808082u, 1, false},
                                              {0x00808082u, 2, true}, {0x007E8080u, 2, true}, {0x00808080u, -1, false}}) {
        const DibImage reference = Art({"#"}, refColour);
        EXPECT_EQ(FindTemplateInImage(region, reference, 0, tolerance).has_value(), found)
            << std::hex << refColour << " t=" << tolerance;
    }
}

// The filtered scan must give exactly the plain scan's answer. References are
// cut from the region (then disturbed) so that near misses and matches occur.
TEST(TemplateSearchTest, FilteredScanAgreesWithPlainScan) {
    std::mt19937 rng(3);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const int levels = 2 + static_cast<int>(rng() % 6);
        const DibImage region = ToImage(NoiseBitmap(20 + static_cast<int>(rng() % 40), 15 + static_cast<int>(rng() % 30), rng, levels));
        const int w = 2 + static_cast<int>(rng() % 10);
        const int h = 2 + static_cast<int>(rng() % 10);
        const int x = static_cast<int>(rng() % static_cast<unsigned>(region.GetWidth() - w));
        const int y = static_cast<int>(rng() % static_cast<unsigned>(region.GetHeight() - h));
        DibImage reference = CopyImageRegion(region, {x, y, x + w - 1, y + h - 1});
        for (int k = static_cast<int>(rng() % 8); k > 0; --k) {
            reference.WritePixel(static_cast<int>(rng() % static_cast<unsigned>(w)),
                                 static_cast<int>(rng() % static_cast<unsigned>(h)), rng() & 0xFFFFFFu);
        }
        const int percent = static_cast<int>(rng() % 30);
        const int tolerance = static_cast<int>(rng() % 80);
        const auto plain = FindTemplateInImage(region, reference, percent, tolerance, TemplateScan::Plain);
        EXPECT_EQ(plain, FindTemplateInImage(region, reference, percent, tolerance, TemplateScan::Fast)) << round;
        EXPECT_EQ(plain, FindTemplateInImage(region, reference, percent, tolerance, TemplateScan::Portable)) << round;
        found += plain.has_value();
    }
    EXPECT_GT(found, 50);  // both outcomes were exercised
    EXPECT_LT(found, 300);
}

}  // namespace
}  // namespace tovel::image
