#include "image/template_search.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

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

// Every scan must give exactly the plain loop's answer, which is returned.
std::optional<Point> ExpectScansAgree(const DibImage& region, const DibImage& reference, int percent, int tolerance,
                                      const std::string& label) {
    const auto plain = FindTemplateInImage(region, reference, percent, tolerance, TemplateScan::Plain);
    EXPECT_EQ(FindTemplateInImage(region, reference, percent, tolerance, TemplateScan::Fast), plain) << label;
    EXPECT_EQ(FindTemplateInImage(region, reference, percent, tolerance, TemplateScan::Sse2), plain) << label;
    EXPECT_EQ(FindTemplateInImage(region, reference, percent, tolerance, TemplateScan::Portable), plain) << label;
    return plain;
}

// References are cut from the region (then disturbed) so that near misses
// and matches occur.
DibImage DisturbedCut(const DibImage& region, int x, int y, int w, int h, std::mt19937& rng) {
    DibImage reference = CopyImageRegion(region, {x, y, x + w - 1, y + h - 1});
    for (int k = static_cast<int>(rng() % 8); k > 0; --k) {
        reference.WritePixel(static_cast<int>(rng() % static_cast<unsigned>(w)),
                             static_cast<int>(rng() % static_cast<unsigned>(h)), rng() & 0xFFFFFFu);
    }
    return reference;
}

int Pick(std::mt19937& rng, int low, int high) { return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1)); }

TEST(TemplateSearchTest, FastScansAgreeWithPlainScan) {
    std::mt19937 rng(3);
    int found = 0;
    for (int round = 0; round < 300; ++round) {
        const int levels = 2 + static_cast<int>(rng() % 6);
        const DibImage region = ToImage(NoiseBitmap(Pick(rng, 20, 59), Pick(rng, 15, 44), rng, levels));
        const int w = Pick(rng, 2, 11);
        const int h = Pick(rng, 2, 11);
        const DibImage reference = DisturbedCut(region, Pick(rng, 0, region.GetWidth() - w - 1),
                                                Pick(rng, 0, region.GetHeight() - h - 1), w, h, rng);
        const int percent = Pick(rng, 0, 29);
        const int tolerance = Pick(rng, 0, 79);
        found += ExpectScansAgree(region, reference, percent, tolerance, "round " + std::to_string(round)).has_value();
    }
    EXPECT_GT(found, 50);  // both outcomes were exercised
    EXPECT_LT(found, 300);
}

// Shapes around the 32-candidate blocks: regions narrower than a block or not
// a multiple of it, references as wide or as tall as the region, single
// pixels; tolerances and percents at their ends.
TEST(TemplateSearchTest, FastScansAgreeAtEdgesOfShapeAndParameters) {
    std::mt19937 rng(11);
    for (int round = 0; round < 600; ++round) {
        const int width = Pick(rng, 1, 90);
        const int height = Pick(rng, 1, 12);
        const DibImage region = ToImage(NoiseBitmap(width, height, rng, Pick(rng, 2, 4)));
        const int w = rng() % 4 == 0 ? width : Pick(rng, 1, width);
        const int h = rng() % 4 == 0 ? height : Pick(rng, 1, height);
        const DibImage reference = DisturbedCut(region, Pick(rng, 0, width - w), Pick(rng, 0, height - h), w, h, rng);
        constexpr std::array kTolerances = {0, 1, 127, 254, 255, 300, -1};
        constexpr std::array kPercents = {0, 1, 10, 20, 50, 99, 100};
        const int tolerance = kTolerances[rng() % kTolerances.size()];
        const int percent = kPercents[rng() % kPercents.size()];
        ExpectScansAgree(region, reference, percent, tolerance,
                         "round " + std::to_string(round) + " " + std::to_string(width) + "x" + std::to_string(height) +
                             " ref " + std::to_string(w) + "x" + std::to_string(h) + " t=" + std::to_string(tolerance) +
                             " p=" + std::to_string(percent));
    }
}

// Budgets of 255 misses and more need wider counters than one byte.
TEST(TemplateSearchTest, FastScansAgreeWithLargeBudgets) {
    std::mt19937 rng(5);
    const DibImage region = ToImage(NoiseBitmap(56, 44, rng, 3));
    for (int round = 0; round < 8; ++round) {
        const int w = Pick(rng, 24, 40);
        const int h = Pick(rng, 24, 40);
        const DibImage reference = DisturbedCut(region, Pick(rng, 0, 56 - w), Pick(rng, 0, 44 - h), w, h, rng);
        ExpectScansAgree(region, reference, Pick(rng, 30, 70), Pick(rng, 0, 130), "round " + std::to_string(round));
    }
    // 300 x 300 at 80 %: a budget of 72000.
    const DibImage big = ToImage(NoiseBitmap(301, 300, rng, 2));
    ExpectScansAgree(big, CopyImageRegion(big, {1, 0, 300, 299}), 80, 0, "big");
}

// A reference of colours absent from a wide region, so that most candidates
// are ruled out by the region's unreachable colours before any comparison;
// copies of it planted with a few disturbed pixels. The first copy in scan
// order wins: higher rows first, then further left, whichever block of
// candidates it falls in.
TEST(TemplateSearchTest, PlantedCopiesOnAForeignBackgroundAreFoundInScanOrder) {
    std::mt19937 rng(7);
    platform::Bitmap page = NoiseBitmap(150, 90, rng, 3);
    for (std::uint32_t& word : page.pixels) word &= 0x003F3F3F;  // dark noise
    platform::Bitmap icon = NoiseBitmap(9, 8, rng, 2);
    for (std::uint32_t& word : icon.pixels) word |= 0x00C0C0C0;  // light colours
    const auto plant = [&](int x0, int y0, int disturbed) {
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                page.pixels[static_cast<std::size_t>((y0 + y) * page.width + x0 + x)] = icon.At(x, y);
            }
        }
        for (int k = 0; k < disturbed; ++k) page.pixels[static_cast<std::size_t>((y0 + k % 8) * page.width + x0 + k)] = 0;
    };
    plant(120, 60, 0);
    plant(70, 31, 5);
    plant(33, 31, 8);
    const DibImage region = ToImage(page);
    const DibImage reference = ToImage(icon);
    // 72 pixels: 8 % allows 5 misses, 12 % allows 8.
    EXPECT_EQ(FindTemplateInImage(region, reference, 0, 0), (Point{124, 64}));
    EXPECT_EQ(FindTemplateInImage(region, reference, 8, 0), (Point{74, 35}));
    EXPECT_EQ(FindTemplateInImage(region, reference, 12, 0), (Point{37, 35}));
    for (int percent : {0, 8, 12}) {
        for (int tolerance : {0, 20, 60}) {
            ExpectScansAgree(region, reference, percent, tolerance,
                             "p=" + std::to_string(percent) + " t=" + std::to_string(tolerance));
        }
    }
}

// Darkens the page's noise, all but `speckles` percent of its pixels, which
// are lightened instead.
void Speckle(platform::Bitmap& page, int speckles, std::mt19937& rng) {
    for (std::uint32_t& word : page.pixels) {
        word = Pick(rng, 1, 100) <= speckles ? word | 0x00C0C0C0 : word & 0x003F3F3F;
    }
}

platform::Bitmap LightIcon(int width, int height, std::mt19937& rng) {
    platform::Bitmap icon = NoiseBitmap(width, height, rng, 2);
    for (std::uint32_t& word : icon.pixels) word |= 0x00C0C0C0;
    return icon;
}

// Copies of the icon at random places, each missing about 6 % of its pixels.
void PlantCopies(platform::Bitmap& page, const platform::Bitmap& icon, int copies, std::mt19937& rng) {
    for (; copies > 0; --copies) {
        const int x0 = Pick(rng, 0, page.width - icon.width);
        const int y0 = Pick(rng, 0, page.height - icon.height);
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                if (Pick(rng, 1, 100) > 6) page.pixels[static_cast<std::size_t>((y0 + y) * page.width + x0 + x)] = icon.At(x, y);
            }
        }
    }
}

// The same kind of scene at random: light speckles of varying density on the
// dark background, so that the unreachable colours rule out some blocks of
// candidates entirely and only some lanes of others.
TEST(TemplateSearchTest, FastScansAgreeWhereUnreachableColoursRuleOutCandidates) {
    std::mt19937 rng(13);
    int found = 0;
    for (int round = 0; round < 40; ++round) {
        platform::Bitmap page = NoiseBitmap(Pick(rng, 70, 140), Pick(rng, 60, 90), rng, 3);
        Speckle(page, Pick(rng, 1, 30), rng);
        const platform::Bitmap icon = LightIcon(Pick(rng, 5, 12), Pick(rng, 5, 12), rng);
        PlantCopies(page, icon, Pick(rng, 0, 3), rng);
        found += ExpectScansAgree(ToImage(page), ToImage(icon), Pick(rng, 0, 20), Pick(rng, 0, 70),
                                  "round " + std::to_string(round))
                     .has_value();
    }
    EXPECT_GT(found, 5);  // both outcomes were exercised
    EXPECT_LT(found, 35);
}

// The pre-filter on awkward shapes: references one pixel wide (odd
// candidates then cover no sampled column) or one row tall, odd and even
// widths and heights, references as tall as the region, regions a few rows
// tall; every shape has enough candidates for the pre-filter to be used.
TEST(TemplateSearchTest, FastScansAgreeOnNarrowAndOddShapesOverUnreachableColours) {
    struct Shape {
        int width;
        int height;
        int refWidth;
        int refHeight;
    };
    constexpr std::array kShapes = {Shape{4200, 1, 1, 1},  Shape{4301, 1, 7, 1},  Shape{4300, 3, 2, 3},
                                    Shape{91, 80, 1, 9},   Shape{90, 81, 9, 1},   Shape{4200, 6, 13, 6},
                                    Shape{129, 67, 2, 3},  Shape{128, 66, 13, 2}, Shape{97, 70, 4, 5}};
    std::mt19937 rng(19);
    int found = 0;
    int rounds = 0;
    for (const Shape& shape : kShapes) {
        for (int round = 0; round < 6; ++round, ++rounds) {
            platform::Bitmap page = NoiseBitmap(shape.width, shape.height, rng, 3);
            Speckle(page, Pick(rng, 1, 30), rng);
            const platform::Bitmap icon = LightIcon(shape.refWidth, shape.refHeight, rng);
            PlantCopies(page, icon, Pick(rng, 0, 3), rng);
            const std::string label = std::to_string(shape.width) + "x" + std::to_string(shape.height) + " ref " +
                                      std::to_string(shape.refWidth) + "x" + std::to_string(shape.refHeight) +
                                      " round " + std::to_string(round);
            found += ExpectScansAgree(ToImage(page), ToImage(icon), Pick(rng, 0, 20), Pick(rng, 0, 70), label).has_value();
        }
        // A single whole copy in the last candidate place, the region's
        // bottom-right corner.
        platform::Bitmap page = NoiseBitmap(shape.width, shape.height, rng, 3);
        Speckle(page, 0, rng);
        const platform::Bitmap icon = LightIcon(shape.refWidth, shape.refHeight, rng);
        for (int y = 0; y < icon.height; ++y) {
            for (int x = 0; x < icon.width; ++x) {
                page.pixels[static_cast<std::size_t>((shape.height - icon.height + y) * page.width + shape.width -
                                                     icon.width + x)] = icon.At(x, y);
            }
        }
        const Point corner{shape.width - icon.width + icon.width / 2, shape.height - icon.height + icon.height / 2};
        EXPECT_EQ(ExpectScansAgree(ToImage(page), ToImage(icon), 0, Pick(rng, 0, 60), "corner"), corner)
            << shape.width << "x" << shape.height;
    }
    EXPECT_GT(found, 5);  // both outcomes were exercised
    EXPECT_LT(found, rounds - 5);
}

TEST(TemplateSearchTest, NegativePercentFindsNothingEvenForAnExactCopy) {
    const DibImage region = Art({"##.", "##."});
    const DibImage reference = Art({"##", "##"});
    ASSERT_LT(MissBudget(-50, 2, 2), 0);
    for (int tolerance : {0, 255}) {
        for (TemplateScan scan : {TemplateScan::Fast, TemplateScan::Sse2, TemplateScan::Portable, TemplateScan::Plain}) {
            EXPECT_FALSE(FindTemplateInImage(region, reference, -50, tolerance, scan));
        }
    }
}

}  // namespace
}  // namespace tovel::image
