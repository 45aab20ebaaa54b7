#include "image/find_blobs.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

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
