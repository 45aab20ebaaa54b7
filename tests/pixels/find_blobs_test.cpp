#include "image/find_blobs.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>

#include "test_images.h"

namespace tovel::image {
namespace {

using testing_images::Art;

constexpr Colour kWhite = 0x00FFFFFF;

// The fill exactly as described, recursively, on a plain grid: only usable on
// small masks, which is all it is for.
class ReferenceBlobs {
public:
    ReferenceBlobs(std::vector<std::vector<int>> grid, BlobLimits limits) : grid_(std::move(grid)), limits_(limits) {}

    void Run(std::vector<Rect>& list, std::int32_t limit) {
        const int h = static_cast<int>(grid_.size());
        const int w = h ? static_cast<int>(grid_[0].size()) : 0;
        bool flag = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (grid_[y][x] != 1) {
                    flag = true;
                    continue;
                }
                if (!flag) continue;
                flag = false;
                bool inside = false;
                for (const Rect& r : list) inside = inside || r.Contains({x, y});
                if (inside) continue;
                l_ = r_ = x;
                t_ = b_ = y;
                recorded_.clear();
                Visit(x, y, 1);
                for (auto [rx, ry] : recorded_) grid_[ry][rx] = 1;
                const long long bw = r_ - l_;
                const long long bh = b_ - t_;
                if ((bw == 0 && bh == 0) || bw < limits_.minWidth || bw > limits_.maxWidth || bh < limits_.minHeight ||
                    bh > limits_.maxHeight) {
                    continue;
                }
                list.push_back({static_cast<int>(l_), static_cast<int>(t_), static_cast<int>(r_), static_cast<int>(b_)});
                if (limit != 0 && static_cast<std::int32_t>(list.size()) > limit) return;
            }
        }
    }

private:
    void Visit(int x, int y, int level) {
        const int h = static_cast<int>(grid_.size());
        const int w = static_cast<int>(grid_[0].size());
        if (x < 0 || y < 0 || x >= w || y >= h) {
            l_ = -limits_.maxWidth;
            t_ = -limits_.maxHeight;
            r_ = limits_.maxWidth;
            b_ = limits_.maxHeight;
            return;
        }
        if (grid_[y][x] != 1) return;
        l_ = std::min<long long>(l_, x);
        t_ = std::min<long long>(t_, y);
        r_ = std::max<long long>(r_, x);
        b_ = std::max<long long>(b_, y);
        if (r_ - l_ > limits_.maxWidth || b_ - t_ > limits_.maxHeight || level > kBlobNestingLimit) return;
        recorded_.push_back({x, y});
        grid_[y][x] = 2;
        Visit(x + 1, y, level + 1);
        Visit(x - 1, y, level + 1);
        Visit(x, y + 1, level + 1);
        Visit(x, y - 1, level + 1);
    }

    std::vector<std::vector<int>> grid_;
    BlobLimits limits_;
    long long l_ = 0, t_ = 0, r_ = 0, b_ = 0;
    std::vector<std::pair<int, int>> recorded_;
};

std::vector<Rect> Blobs(DibImage& mask, BlobLimits limits, std::int32_t limit = 0) {
    std::vector<Rect> list;
    FindBlobs(mask, kWhite, limits, list, limit);
    return list;
}

TEST(FindBlobsTest, ReportsInnerBlobsInScanOrderAndDropsBorderAndSinglePixels) {
    DibImage mask = Art({"##........",  //
                         "....###...",  //
                         "..#.###...",  //
                         "..........",  //
                         ".##....#..",  //
                         ".........#"});
    // The corner pair touches the border, (2,2) and (7,4) are single pixels,
    // (9,5) touches the border.
    EXPECT_EQ(Blobs(mask, {0, 0, 10, 10}), (std::vector<Rect>{{4, 1, 6, 2}, {1, 4, 2, 4}}));
}

TEST(FindBlobsTest, SizeLimitsAreInclusiveExtents) {
    DibImage mask = Art({".......", ".##....", ".....#.", ".....#.", ".....#.", "......."});
    EXPECT_EQ(Blobs(mask, {1, 0, 1, 0}), (std::vector<Rect>{{1, 1, 2, 1}}));  // the 2x1 pair: width 1, height 0
    EXPECT_EQ(Blobs(mask, {0, 2, 5, 2}), (std::vector<Rect>{{5, 2, 5, 4}}));
    EXPECT_TRUE(Blobs(mask, {2, 0, 5, 5}).empty());
}

TEST(FindBlobsTest, LimitStopsAfterOneMoreThanLimit) {
    DibImage mask = Art({"..........", ".##.##.##.", ".........."});
    EXPECT_EQ(Blobs(mask, {0, 0, 5, 5}, 1).size(), 2u);
    EXPECT_EQ(Blobs(mask, {0, 0, 5, 5}, 0).size(), 3u);
}

TEST(FindBlobsTest, MaskIsRestoredAndPreviousRectanglesBlockFills) {
    DibImage mask = Art({"......", ".##...", ".##.#.", "....#.", "......"});
    const auto before = mask.ToBitmapHandle();
    std::vector<Rect> list{{0, 0, 2, 2}};  // already covers the first blob's start
    FindBlobs(mask, kWhite, {0, 0, 5, 5}, list, 0);
    EXPECT_EQ(list, (std::vector<Rect>{{0, 0, 2, 2}, {4, 2, 4, 3}}));
    EXPECT_EQ(mask.ToBitmapHandle()->pixels, before->pixels);
}

TEST(FindBlobsTest, HugeAreaNeedsNoDeepRecursion) {
    // A serpentine path of about a million pixels: far deeper than any
    // call stack could follow, cut at the nesting limit again and again.
    const std::size_t n = 1500;
    std::vector<std::string> rows(n, std::string(n, '.'));
    for (std::size_t y = 1; y + 1 < n; ++y) {
        if (y % 2 == 0) {
            rows[y].replace(1, n - 2, n - 2, '#');
        } else {
            rows[y][y % 4 == 1 ? n - 2 : 1] = '#';
        }
    }
    DibImage mask = Art(rows);
    const auto found = Blobs(mask, {0, 0, 100000, 100000});
    EXPECT_TRUE(found.empty() || found.front().left >= 1);
}

// A grid drawn as a mask: 1 is the colour; 0 is paper (every channel
// different) and 3, 4, 5 are colours one channel away from it.
using Grid = std::vector<std::vector<int>>;

DibImage GridMask(const Grid& grid, Colour colour) {
    platform::Bitmap b;
    b.height = static_cast<std::int32_t>(grid.size());
    b.width = grid.empty() ? 0 : static_cast<std::int32_t>(grid[0].size());
    for (const auto& row : grid) {
        for (const int v : row) {
            const Colour c = v == 1 ? colour
                             : v == 3 ? colour ^ 0x000001u
                             : v == 4 ? colour ^ 0x000100u
                             : v == 5 ? colour ^ 0x010000u
                                      : colour ^ 0x00FFFFFFu;
            b.pixels.push_back(testing_images::Word(c));
        }
    }
    return testing_images::ToImage(b);
}

// FindBlobs and the recursive fill on the same grid, limits, limit and
// rectangles already listed; also checks that the mask comes back unchanged.
void ExpectSameAsReference(const Grid& grid, const BlobLimits& limits, std::int32_t limit,
                           const std::vector<Rect>& listed, Colour colour, const std::string& what) {
    ReferenceBlobs reference(grid, limits);
    std::vector<Rect> expected = listed;
    reference.Run(expected, limit);
    DibImage mask = GridMask(grid, colour);
    const auto before = mask.ToBitmapHandle();
    std::vector<Rect> found = listed;
    FindBlobs(mask, colour, limits, found, limit);
    EXPECT_EQ(found, expected) << what;
    EXPECT_EQ(mask.ToBitmapHandle()->pixels, before->pixels) << what;
}

int Draw(std::mt19937& rng, int low, int high) {
    return low + static_cast<int>(rng() % static_cast<unsigned>(high - low + 1));
}

Rect RandomRect(std::mt19937& rng, int w, int h) {
    const int left = Draw(rng, -2, w);
    const int top = Draw(rng, -2, h);
    return {left, top, left + Draw(rng, -1, w / 2), top + Draw(rng, -1, h / 2)};
}

// Card-table-like masks: overlapping areas of the colour of every size, many
// of them touching the border or too large or too small, with holes of paper
// and of near colours, and specks.
Grid RandomAreas(std::mt19937& rng, int w, int h) {
    Grid grid(h, std::vector<int>(w, 0));
    const int areas = Draw(rng, 1, 14);
    for (int k = 0; k < areas; ++k) {
        const int left = Draw(rng, -3, w - 1);
        const int top = Draw(rng, -3, h - 1);
        const int right = std::min(w - 1, left + Draw(rng, 0, w));
        const int bottom = std::min(h - 1, top + Draw(rng, 0, h));
        const int holes = Draw(rng, 0, 30);
        for (int y = std::max(0, top); y <= bottom; ++y) {
            for (int x = std::max(0, left); x <= right; ++x) {
                grid[y][x] = Draw(rng, 0, 99) < holes ? Draw(rng, 3, 5) * Draw(rng, 0, 1) : 1;  // paper or near colour
            }
        }
    }
    for (int k = Draw(rng, 0, w * h / 20); k > 0; --k) grid[Draw(rng, 0, h - 1)][Draw(rng, 0, w - 1)] = Draw(rng, 0, 1);
    return grid;
}

constexpr std::array<Colour, 3> kColours{0x00FFFFFF, 0x00123456, 0x00000000};

// Size limits like the hand's (small enough that no fill can reach the
// nesting limit), now and then zero, negative or with min above max.
TEST(FindBlobsTest, MatchesRecursiveFillOnMasksOfManyRejectedAreas) {
    std::mt19937 rng(3);
    for (int round = 0; round < 500; ++round) {
        const int w = Draw(rng, 1, 70);
        const int h = Draw(rng, 1, 50);
        const Grid grid = RandomAreas(rng, w, h);
        const BlobLimits limits{Draw(rng, 0, 4), Draw(rng, 0, 4), Draw(rng, -1, 25), Draw(rng, -1, 25)};
        std::vector<Rect> listed;
        for (int k = Draw(rng, -2, 2); k > 0; --k) listed.push_back(RandomRect(rng, w, h));
        const std::int32_t limit = Draw(rng, 0, 3) == 0 ? Draw(rng, 1, 3) : 0;
        const Colour colour = kColours[round % kColours.size()];
        ExpectSameAsReference(grid, limits, limit, listed, colour, "round " + std::to_string(round));
    }
}

// Areas far larger than 7000 pixels, under size limits both below and above
// the point where a fill can reach the nesting limit.
TEST(FindBlobsTest, MatchesRecursiveFillOnLargeAreas) {
    std::mt19937 rng(11);
    for (int round = 0; round < 24; ++round) {
        const int w = Draw(rng, 90, 130);
        const int h = Draw(rng, 90, 130);
        const int density = Draw(rng, 80, 96);
        Grid grid(h, std::vector<int>(w, 0));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) grid[y][x] = Draw(rng, 0, 99) < density ? 1 : 0;
        }
        if (round % 2 == 0) {  // keep the border clear so that large boxes can be accepted
            for (int y = 0; y < h; ++y) grid[y][0] = grid[y][w - 1] = 0;
            for (int x = 0; x < w; ++x) grid[0][x] = grid[h - 1][x] = 0;
        }
        const bool nestingCanMatter = round % 3 != 0;
        const BlobLimits limits =
            nestingCanMatter ? BlobLimits{0, 0, Draw(rng, 90, 260), Draw(rng, 90, 260)}
                             : BlobLimits{Draw(rng, 0, 10), Draw(rng, 0, 10), Draw(rng, 20, 60), Draw(rng, 20, 85)};
        std::vector<Rect> listed;
        if (round % 4 == 1) listed.push_back(RandomRect(rng, w, h));
        const Colour colour = kColours[round % kColours.size()];
        ExpectSameAsReference(grid, limits, 0, listed, colour, "round " + std::to_string(round));
    }
}

// A one-pixel-wide path of n pixels, met first at one end, whose last pixel
// steps one row lower than the rest: a fill from the start reaches that
// pixel only when n stays within one more than the nesting limit.
TEST(FindBlobsTest, PathsAroundTheNestingLimit) {
    const int w = 102;
    for (const int n : {6999, 7000, 7001, 7002, 7003}) {
        // Rows of the path run alternately right and left, joined at their
        // ends by one pixel on the row between.
        std::vector<std::pair<int, int>> path{{1, 1}};
        int dx = 1;
        while (static_cast<int>(path.size()) < n - 1) {
            const auto [x, y] = path.back();
            if (x + dx < 1 || x + dx > w - 2) {
                path.push_back({x, y + 1});
                if (static_cast<int>(path.size()) < n - 1) path.push_back({x, y + 2});
                dx = -dx;
            } else {
                path.push_back({x + dx, y});
            }
        }
        const int y = path.back().second + 1;
        path.push_back({path.back().first, y});  // the last pixel, one row lower than the rest
        Grid grid(y + 2, std::vector<int>(w, 0));
        for (const auto& [px, py] : path) grid[py][px] = 1;
        const BlobLimits limits{0, 0, 1000, 1000};
        ReferenceBlobs reference(grid, limits);
        std::vector<Rect> expected;
        reference.Run(expected, 0);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(expected.front().bottom == y, n <= kBlobNestingLimit + 1) << n;
        ExpectSameAsReference(grid, limits, 0, {}, kColours[0], "path of " + std::to_string(n));
    }
}

// A full 100 x 70 block, which the fill walks row by row to a depth of
// 7000, with a tail hanging from the end of that walk. Size limits just large
// enough for the walk to reach the nesting limit; the tail's second pixel is
// then never reached, which decides the box and even whether it fits.
TEST(FindBlobsTest, BlockWalkedToTheNestingLimit) {
    for (const int tail : {1, 2, 3}) {
        for (const std::int32_t maxHeight : {70, 71, 72}) {
            Grid grid(70 + tail + 3, std::vector<int>(102, 0));
            for (int y = 1; y <= 70; ++y) {
                for (int x = 1; x <= 100; ++x) grid[y][x] = 1;
            }
            for (int k = 1; k <= tail; ++k) grid[70 + k][1] = 1;  // the walk ends at (1, 70)
            ExpectSameAsReference(grid, {0, 0, 99, maxHeight}, 0, {}, kWhite,
                                  "tail " + std::to_string(tail) + ", max height " + std::to_string(maxHeight));
        }
    }
}

// A block of the colour of the given extents at (2, 2) or against an edge.
TEST(FindBlobsTest, SizeAndBorderBoundaries) {
    struct Case {
        int width, height;  // extents: right - left, bottom - top
        int left, top;
        bool reported;
    };
    const BlobLimits limits{2, 1, 5, 4};
    const Case cases[] = {
        {5, 4, 2, 2, true},   {6, 4, 2, 2, false}, {5, 5, 2, 2, false}, {2, 1, 2, 2, true},
        {1, 1, 2, 2, false},  {2, 0, 2, 2, false}, {5, 4, 0, 2, false}, {5, 4, 1, 2, true},
        {5, 4, 2, 0, false},  {5, 4, 2, 1, true},  {5, 4, 4, 2, true},  {5, 4, 5, 2, false},
        {5, 4, 2, 4, true},   {5, 4, 2, 5, false},
    };
    const int w = 11;
    const int h = 10;
    for (const Case& c : cases) {
        Grid grid(h, std::vector<int>(w, 0));
        for (int y = c.top; y <= c.top + c.height; ++y) {
            for (int x = c.left; x <= c.left + c.width; ++x) grid[y][x] = 1;
        }
        DibImage mask = GridMask(grid, kWhite);
        const std::vector<Rect> expected =
            c.reported ? std::vector<Rect>{{c.left, c.top, c.left + c.width, c.top + c.height}} : std::vector<Rect>{};
        EXPECT_EQ(Blobs(mask, limits), expected) << c.width << "x" << c.height << " at " << c.left << "," << c.top;
    }
}

// The first row's start lies in a listed rectangle, so the fill starts on a
// later row, at the first start outside it.
TEST(FindBlobsTest, AreaWhoseFirstStartIsListedIsFoundFromALaterStart) {
    DibImage mask = Art({"........",  //
                         ".####...",  //
                         "..####..",  //
                         "...####.",  //
                         "........"});
    std::vector<Rect> list{{0, 0, 2, 2}};
    FindBlobs(mask, kWhite, {0, 0, 10, 10}, list, 0);
    EXPECT_EQ(list, (std::vector<Rect>{{0, 0, 2, 2}, {1, 1, 6, 3}}));
}

TEST(FindBlobsTest, MatchesRecursiveFillBeyondTheNestingLimit) {
    std::mt19937 rng(11);
    const int w = 130;
    const int h = 130;
    std::vector<std::vector<int>> grid(h, std::vector<int>(w));
    std::vector<std::string> art(h, std::string(w, '.'));
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            grid[y][x] = rng() % 100 < 93;
            art[y][x] = grid[y][x] ? '#' : '.';
        }
    }
    const BlobLimits limits{0, 0, 200, 200};
    ReferenceBlobs reference(grid, limits);
    std::vector<Rect> expected;
    reference.Run(expected, 0);
    DibImage mask = Art(art);
    EXPECT_EQ(Blobs(mask, limits), expected);
}

// Random masks against the recursive description, with limits small enough
// for both the extent and the nesting cut-offs to matter.
TEST(FindBlobsTest, MatchesRecursiveFillOnRandomMasks) {
    std::mt19937 rng(7);
    for (int round = 0; round < 400; ++round) {
        const int w = 3 + static_cast<int>(rng() % 30);
        const int h = 3 + static_cast<int>(rng() % 30);
        const int density = 35 + static_cast<int>(rng() % 50);
        std::vector<std::vector<int>> grid(h, std::vector<int>(w));
        std::vector<std::string> art(h, std::string(w, '.'));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                grid[y][x] = static_cast<int>(rng() % 100) < density;
                art[y][x] = grid[y][x] ? '#' : '.';
            }
        }
        const BlobLimits limits{static_cast<std::int32_t>(rng() % 3), static_cast<std::int32_t>(rng() % 3),
                                static_cast<std::int32_t>(rng() % 12), static_cast<std::int32_t>(rng() % 12)};
        const std::int32_t limit = static_cast<std::int32_t>(rng() % 4);
        ReferenceBlobs reference(grid, limits);
        std::vector<Rect> expected;
        reference.Run(expected, limit);
        DibImage mask = Art(art);
        EXPECT_EQ(Blobs(mask, limits, limit), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace tovel::image
