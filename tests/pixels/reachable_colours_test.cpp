#include "image/reachable_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "test_images.h"

namespace tovel::image {
namespace {

using testing_images::ToImage;

struct Bgr {
    int blue;
    int green;
    int red;
};

int Level(int channel) { return channel >> ReachableColours::kShift; }

// The map's definition: a colour is reachable when, in every channel, its
// cell lies within ceil(t / cell size) cells of the same reference pixel's.
bool ReachableByDefinition(const std::vector<Bgr>& reference, int tolerance, Bgr c) {
    const int cell = 1 << ReachableColours::kShift;
    const int reach = std::min((tolerance + cell - 1) / cell, ReachableColours::kLevels - 1);
    const auto near = [reach](int a, int b) { return std::abs(Level(a) - Level(b)) <= reach; };
    return std::any_of(reference.begin(), reference.end(), [&](const Bgr& q) {
        return near(c.blue, q.blue) && near(c.green, q.green) && near(c.red, q.red);
    });
}

bool WithinTolerance(const std::vector<Bgr>& reference, int tolerance, Bgr c) {
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    return std::any_of(reference.begin(), reference.end(), [&](const Bgr& q) {
        return near(c.blue, q.blue) && near(c.green, q.green) && near(c.red, q.red);
    });
}

// Colours at and just past each reference colour's tolerance in each
// channel, at the ends of the channel range, and at random.
std::vector<Bgr> Probes(const std::vector<Bgr>& reference, int tolerance, std::mt19937& rng) {
    std::vector<Bgr> probes;
    const auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    for (const Bgr& q : reference) {
        for (int delta : {-tolerance - 5, -tolerance - 1, -tolerance, 0, tolerance, tolerance + 1, tolerance + 4}) {
            probes.push_back({clamp(q.blue + delta), q.green, q.red});
            probes.push_back({q.blue, clamp(q.green + delta), q.red});
            probes.push_back({q.blue, q.green, clamp(q.red + delta)});
            probes.push_back({clamp(q.blue + delta), clamp(q.green - delta), clamp(q.red + delta)});
        }
    }
    for (int v : {0, 255}) probes.push_back({v, v, v});
    const auto any = [&rng] { return static_cast<int>(rng() % 256); };
    for (int k = 0; k < 300; ++k) probes.push_back({any(), any(), any()});
    return probes;
}

// References of few colours bunched in a corner of colour space, of colours
// spread over it, and of the channel range's ends, each at tolerances that
// reach less than a cell, exactly whole cells, and past the range's ends.
TEST(ReachableColoursTest, MarksExactlyTheCellsWithinReachOfAReferenceColour) {
    std::mt19937 rng(17);
    const auto channel = [&rng](int low, int high) {
        return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
    };
    for (int round = 0; round < 24; ++round) {
        const int w = 1 + static_cast<int>(rng() % 6);
        const int h = 1 + static_cast<int>(rng() % 5);
        platform::Bitmap bitmap;
        bitmap.width = w;
        bitmap.height = h;
        std::vector<Bgr> colours;
        for (int i = 0; i < w * h; ++i) {
            Bgr c{};
            switch (round % 3) {
                case 0: c = {channel(0, 20), channel(230, 255), channel(0, 20)}; break;
                case 1: c = {channel(0, 255), channel(0, 255), channel(0, 255)}; break;
                default: c = {channel(0, 1) * 255, channel(0, 1) * 255, channel(0, 1) * 255}; break;
            }
            colours.push_back(c);
            const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
            bitmap.pixels.push_back(platform::MakePixelWord(byte(c.red), byte(c.green), byte(c.blue)));
        }
        const DibImage image = ToImage(bitmap);
        for (int tolerance : {0, 1, 3, 4, 5, 35, 45, 65, 130, 254}) {
            const ReachableColours map(TopDownView(image), tolerance);
            for (const Bgr& c : Probes(colours, tolerance, rng)) {
                const std::array<std::uint8_t, 3> bgr = {static_cast<std::uint8_t>(c.blue),
                                                         static_cast<std::uint8_t>(c.green),
                                                         static_cast<std::uint8_t>(c.red)};
                const std::string label = "round " + std::to_string(round) + " t=" + std::to_string(tolerance) +
                                          " probe " + std::to_string(c.blue) + "," + std::to_string(c.green) + "," +
                                          std::to_string(c.red);
                // What the search relies on: a colour within tolerance is never ruled out.
                if (WithinTolerance(colours, tolerance, c)) {
                    EXPECT_FALSE(map.Unreachable(bgr.data())) << label;
                }
                EXPECT_EQ(map.Unreachable(bgr.data()), !ReachableByDefinition(colours, tolerance, c)) << label;
            }
        }
    }
}

}  // namespace
}  // namespace tovel::image
