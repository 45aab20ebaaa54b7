#include "image/find_blobs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <span>

#include "image/image_region.h"
#include "image/top_down_view.h"

// Why the search can decide most fills without running them.
//
// The plain search starts a depth-first fill at every colour pixel that
// follows a non-colour pixel and lies in no listed rectangle. Each fill
// restores the mask, so every fill sees the original mask, and its outcome
// is "rejected" or "accepted with box B". A rejected area is therefore
// filled again from each of its later start pixels, which is where the time
// went.
//
// Fact 1 (nesting). A visit of a colour pixel v happens at nesting level
// 1 + (frames on the stack), and the frames are recorded pixels other
// than v. So (a) a fill of area C never visits deeper than |C|, and (b) a
// visit deeper than 7000 needs 7000 recorded pixels. Until its first visit
// outside the image a fill's box only grows and each pixel is recorded
// while the box's extents are within max, so at most
// (maxWidth + 1) * (maxHeight + 1) pixels are recorded by then; after such a
// visit the box's extents are twice max, so nothing more is recorded unless
// both max are 0 (then only the corner pixel can be). Hence with
// (maxWidth + 1) * (maxHeight + 1) < 7000 the nesting limit never cuts a fill.
//
// Fact 2 (outcome). A fill that visits outside the image is rejected: its
// box ends at least twice max wide and high, or as the single corner pixel
// when both max are 0. So is every fill that starts at column 0 (with max
// sizes of at least 0; negative ones reject everything): the start pixel is
// recorded and one of its visits is outside. When the nesting limit does not cut the fill of
// area C, its outcome does not depend on the start pixel: it is "accepted
// with box bbox(C)" when C touches no border and bbox(C) passes the size
// test, else "rejected". If bbox(C) fits max and C is off the border, the
// box stays within bbox(C), no test fails, and the fill records all of C
// without leaving the image. If bbox(C) exceeds max, the box either grows
// past max during the fill (and never shrinks except to the border box) or
// ends as bbox(C); rejected either way. If C touches the border and no
// extent test fails, the fill records the border pixel and visits outside.
//
// So the search finds the areas once, as runs of the colour joined row to
// row, with each area's box, size and border contact. It then walks the
// same start pixels in the same order (the first pixel of each run; runs at
// column 0 are left out, as they give nothing) and answers each start from
// its area when Fact 1 says the nesting limit cannot matter:
// with small size limits always, else for areas of at most 7000 pixels.
// Larger areas under large limits keep the exact depth-first fill. A start
// in an area whose box is already listed lies inside that box, and a start
// in a rejected area adds nothing, so neither needs the rectangle test.
// The mask is only read, except by the exact fill, which restores it.

namespace tovel::image {

namespace {

struct Box {
    std::int64_t left, top, right, bottom;
};

bool Accepted(const Box& b, const BlobLimits& limits) {
    const std::int64_t width = b.right - b.left;
    const std::int64_t height = b.bottom - b.top;
    const bool singlePixel = width == 0 && height == 0;
    return !singlePixel && width >= limits.minWidth && width <= limits.maxWidth && height >= limits.minHeight &&
           height <= limits.maxHeight;
}

// One flood fill, depth first with an explicit stack so that no mask can
// overflow the call stack. It visits exactly as the recursive fill
// "visit (x+1,y), (x-1,y), (x,y+1), (x,y-1)" would, with the nesting level
// being the stack depth.
class FloodFill {
public:
    FloodFill(const MutableTopDownView& view, Colour colour, const BlobLimits& limits)
        : view_(view), colour_(colour), limits_(limits) {}

    Box Run(std::int32_t x, std::int32_t y) {
        box_ = {x, y, x, y};
        stack_.clear();
        if (Visit(x, y, 1)) stack_.push_back({x, y, 0});
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            if (top.next == 4) {
                stack_.pop_back();
                continue;
            }
            static constexpr std::array<std::int32_t, 4> kDx{1, -1, 0, 0};
            static constexpr std::array<std::int32_t, 4> kDy{0, 0, 1, -1};
            const std::int32_t nx = top.x + kDx[top.next];
            const std::int32_t ny = top.y + kDy[top.next];
            ++top.next;
            const auto level = static_cast<std::int32_t>(stack_.size()) + 1;
            if (Visit(nx, ny, level)) stack_.push_back({nx, ny, 0});
        }
        for (std::uint8_t* p : recorded_) {
            p[0] = BlueOf(colour_);
            p[1] = GreenOf(colour_);
            p[2] = RedOf(colour_);
        }
        recorded_.clear();
        return box_;
    }

private:
    struct Frame {
        std::int32_t x, y;
        std::uint8_t next;  // index of the neighbour to visit next
    };

    // True when the pixel was recorded and its neighbours are to be visited.
    bool Visit(std::int32_t x, std::int32_t y, std::int32_t level) {
        if (!view_.Contains(x, y)) {
            box_ = {-static_cast<std::int64_t>(limits_.maxWidth), -static_cast<std::int64_t>(limits_.maxHeight),
                    limits_.maxWidth, limits_.maxHeight};
            return false;
        }
        std::uint8_t* p = view_.Pixel(x, y);
        if (!IsExactly(p, colour_)) return false;
        box_.left = std::min<std::int64_t>(box_.left, x);
        box_.top = std::min<std::int64_t>(box_.top, y);
        box_.right = std::max<std::int64_t>(box_.right, x);
        box_.bottom = std::max<std::int64_t>(box_.bottom, y);
        if (box_.right - box_.left > limits_.maxWidth || box_.bottom - box_.top > limits_.maxHeight ||
            level > kBlobNestingLimit) {
            return false;
        }
        recorded_.push_back(p);
        // Any change of every channel takes the pixel out of the colour.
        p[0] = static_cast<std::uint8_t>(p[0] + 1);
        p[1] = static_cast<std::uint8_t>(p[1] + 1);
        p[2] = static_cast<std::uint8_t>(p[2] + 1);
        return true;
    }

    const MutableTopDownView& view_;
    Colour colour_;
    BlobLimits limits_;
    Box box_{};
    std::vector<Frame> stack_;
    std::vector<std::uint8_t*> recorded_;
};

// Exact comparison of one stored pixel with a colour, without branches.
class PixelTest {
public:
    explicit PixelTest(Colour colour)
        : blueGreen_(static_cast<std::uint16_t>(BlueOf(colour) | (GreenOf(colour) << 8))), red_(RedOf(colour)) {}

    bool operator()(const std::uint8_t* p) const {
        std::uint16_t blueGreen = 0;
        std::memcpy(&blueGreen, p, sizeof blueGreen);
        return ((blueGreen ^ blueGreen_) | (p[2] ^ red_)) == 0;
    }

private:
    std::uint16_t blueGreen_;
    std::uint8_t red_;
};

// Eight pixels of one colour as three 64-bit words, so that a block of a
// two-colour mask is compared in three steps instead of eight.
class PixelBlock {
public:
    static constexpr std::int32_t kPixels = 8;

    explicit PixelBlock(const std::uint8_t* bgr) { Set(bgr); }

    void Set(const std::uint8_t* bgr) {
        std::array<std::uint8_t, 3 * kPixels> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = bgr[i % 3];
        std::memcpy(words_.data(), bytes.data(), bytes.size());
    }

    // True when pixel `bgr` is the block's colour.
    bool Holds(const std::uint8_t* bgr) const { return std::memcmp(bgr, words_.data(), 3) == 0; }

    // How many of the kPixels pixels from `p` are the block's colour before
    // the first that is not. The first byte that differs belongs to that
    // pixel. The caller keeps the pixels inside the row.
    std::int32_t Prefix(const std::uint8_t* p) const {
        for (std::size_t k = 0; k < words_.size(); ++k) {
            const std::uint64_t difference = Word(p + 8 * k) ^ words_[k];
            if (difference != 0) return static_cast<std::int32_t>((8 * k + FirstByte(difference)) / 3);
        }
        return kPixels;
    }

private:
    static std::uint64_t Word(const std::uint8_t* p) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, sizeof w);
        return w;
    }

    // Position in memory order of the first non-zero byte of a word.
    static std::size_t FirstByte(std::uint64_t w) {
        const int zeroBits = std::endian::native == std::endian::little ? std::countr_zero(w) : std::countl_zero(w);
        return static_cast<std::size_t>(zeroBits) / 8;
    }

    std::array<std::uint64_t, 3> words_{};
};

// Finds the runs of the colour in a row, a block of pixels at a time where
// the row holds the colour or one other colour.
class RowScanner {
public:
    RowScanner(Colour colour, std::int32_t width)
        : isColour_(colour), colourBlock_(ColourBytes(colour).data()), otherBlock_(ColourBytes(colour).data()),
          width_(width) {}

    // The first column from `x` on whose pixel is the colour, or the width.
    std::int32_t NextColour(const std::uint8_t* row, std::int32_t x) {
        while (x < width_) {
            const std::uint8_t* p = row + 3 * static_cast<std::ptrdiff_t>(x);
            if (isColour_(p)) return x;
            if (x + PixelBlock::kPixels > width_) {
                ++x;
                continue;
            }
            if (!otherBlock_.Holds(p)) otherBlock_.Set(p);
            x += otherBlock_.Prefix(p);  // at least 1: p holds the other colour
        }
        return width_;
    }

    // The first column from `x` on whose pixel is not the colour, or the
    // width.
    std::int32_t NextOther(const std::uint8_t* row, std::int32_t x) const {
        while (x + PixelBlock::kPixels <= width_) {
            const std::int32_t same = colourBlock_.Prefix(row + 3 * static_cast<std::ptrdiff_t>(x));
            x += same;
            if (same < PixelBlock::kPixels) return x;
        }
        while (x < width_ && isColour_(row + 3 * static_cast<std::ptrdiff_t>(x))) ++x;
        return x;
    }

private:
    static std::array<std::uint8_t, 3> ColourBytes(Colour colour) {
        return {BlueOf(colour), GreenOf(colour), RedOf(colour)};
    }

    PixelTest isColour_;
    PixelBlock colourBlock_;
    PixelBlock otherBlock_;  // the last other colour met
    std::int32_t width_;
};

// A horizontal run of the colour; its row is known from where it is kept.
struct Run {
    std::int32_t left, right;
    // While joining, the union-find link (an area's first run is its root);
    // afterwards the index of the run's area.
    std::int32_t link;
};

// What the fill of a whole area would give (Fact 2). Kept small, as a mask
// may hold one area for every second pixel.
struct AreaFacts {
    std::int32_t left, top, right, bottom;
    std::int32_t pixels;  // an image holds fewer than 2^31 pixels
    bool touchesBorder;
    bool listed;  // its box has been appended by this search
};

// The 4-connected areas of the colour, as runs in scan order.
class Areas {
public:
    Areas(const TopDownView& view, Colour colour) {
        RowScanner scanner(colour, view.Width());
        rowStart_.reserve(static_cast<std::size_t>(view.Height()) + 1);
        for (std::int32_t y = 0; y < view.Height(); ++y) {
            rowStart_.push_back(runs_.size());
            const std::uint8_t* row = view.Row(y);
            for (std::int32_t x = scanner.NextColour(row, 0); x < view.Width(); x = scanner.NextColour(row, x)) {
                const std::int32_t left = x;
                x = scanner.NextOther(row, x);
                runs_.push_back({left, x - 1, static_cast<std::int32_t>(runs_.size())});
            }
            if (y > 0) JoinRows(rowStart_[static_cast<std::size_t>(y) - 1], rowStart_.back());
        }
        rowStart_.push_back(runs_.size());
        Summarise(view);
    }

    std::int32_t Height() const { return static_cast<std::int32_t>(rowStart_.size()) - 1; }
    // The runs of row y, left to right.
    std::span<const Run> Row(std::int32_t y) const {
        const auto k = static_cast<std::size_t>(y);
        return {runs_.data() + rowStart_[k], runs_.data() + rowStart_[k + 1]};
    }
    AreaFacts& Of(const Run& run) { return facts_[static_cast<std::size_t>(run.link)]; }

private:
    // Joins the runs of one row with those of the row above that share a
    // column (4-connectivity).
    void JoinRows(std::size_t above, std::size_t below) {
        const std::size_t end = runs_.size();
        std::size_t i = above;
        std::size_t j = below;
        while (i < below && j < end) {
            if (runs_[i].right < runs_[j].left) {
                ++i;
            } else if (runs_[j].right < runs_[i].left) {
                ++j;
            } else {
                Join(i, j);
                if (runs_[i].right < runs_[j].right) ++i;
                else ++j;
            }
        }
    }

    std::int32_t Root(std::int32_t k) {
        while (runs_[static_cast<std::size_t>(k)].link != k) {
            Run& run = runs_[static_cast<std::size_t>(k)];
            run.link = runs_[static_cast<std::size_t>(run.link)].link;
            k = run.link;
        }
        return k;
    }

    void Join(std::size_t a, std::size_t b) {
        const std::int32_t ra = Root(static_cast<std::int32_t>(a));
        const std::int32_t rb = Root(static_cast<std::int32_t>(b));
        if (ra == rb) return;
        runs_[static_cast<std::size_t>(std::max(ra, rb))].link = std::min(ra, rb);
    }

    // Gives every area an index and gathers its facts. A root comes before
    // the other runs of its area, so when a run is reached its root's link
    // already holds the area's index.
    void Summarise(const TopDownView& view) {
        for (std::size_t k = 0; k < runs_.size(); ++k) runs_[k].link = Root(static_cast<std::int32_t>(k));
        for (std::int32_t y = 0; y < Height(); ++y) {
            const auto row = static_cast<std::size_t>(y);
            for (std::size_t k = rowStart_[row]; k < rowStart_[row + 1]; ++k) {
                Run& run = runs_[k];
                if (run.link == static_cast<std::int32_t>(k)) {
                    run.link = static_cast<std::int32_t>(facts_.size());
                    facts_.push_back({run.left, y, run.right, y, 0, false, false});
                } else {
                    run.link = runs_[static_cast<std::size_t>(run.link)].link;
                }
                AreaFacts& area = facts_[static_cast<std::size_t>(run.link)];
                area.left = std::min(area.left, run.left);
                area.right = std::max(area.right, run.right);
                area.bottom = y;
                area.pixels += run.right - run.left + 1;
                area.touchesBorder = area.touchesBorder || run.left == 0 || run.right + 1 == view.Width() || y == 0 ||
                                     y + 1 == view.Height();
            }
        }
    }

    std::vector<Run> runs_;
    std::vector<std::size_t> rowStart_;  // index of each row's first run, and the end
    std::vector<AreaFacts> facts_;
};

bool InsideAny(const std::vector<Rect>& list, std::int32_t x, std::int32_t y) {
    return std::any_of(list.begin(), list.end(), [x, y](const Rect& r) { return r.Contains({x, y}); });
}

std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The largest area whose fill Fact 1 keeps clear of the nesting limit: any
// area when the size limits are small, else areas of at most 7000 pixels.
std::int64_t DecidableArea(const BlobLimits& limits) {
    const std::int64_t boxArea =
        (static_cast<std::int64_t>(limits.maxWidth) + 1) * (static_cast<std::int64_t>(limits.maxHeight) + 1);
    return boxArea < kBlobNestingLimit ? std::numeric_limits<std::int64_t>::max() : kBlobNestingLimit;
}

// Walks the fills' start pixels in scan order, answering each from its
// area's facts or, where the start matters, by the exact fill.
void SearchStarts(DibImage& mask, Colour colour, const BlobLimits& limits, std::vector<Rect>& list,
                  std::int32_t limit) {
    const MutableTopDownView view(mask);
    Areas areas(TopDownView(mask), colour);
    FloodFill exact(view, colour, limits);
    const std::int64_t decidable = DecidableArea(limits);
    for (std::int32_t y = 0; y < areas.Height(); ++y) {
        for (const Run& run : areas.Row(y)) {
            // A fill starts at a run's first pixel when the pixel before it
            // in scan order is not the colour. For a run at column 0 that
            // pixel ends the row above; but a fill from column 0 is rejected
            // (Fact 2), so those runs are passed over whatever that pixel is.
            if (run.left == 0) continue;
            AreaFacts& area = areas.Of(run);
            Box box{};
            if (area.pixels <= decidable) {
                box = {area.left, area.top, area.right, area.bottom};
                if (area.touchesBorder || area.listed || !Accepted(box, limits)) continue;
                if (InsideAny(list, run.left, y)) continue;
                area.listed = true;
            } else {
                if (InsideAny(list, run.left, y)) continue;
                box = exact.Run(run.left, y);
                if (!Accepted(box, limits)) continue;
            }
            list.push_back({Saturate(box.left), Saturate(box.top), Saturate(box.right), Saturate(box.bottom)});
            if (limit != 0 && std::ssize(list) > limit) return;
        }
    }
}

}  // namespace

void FindBlobs(DibImage& mask, Colour colour, const BlobLimits& limits, std::vector<Rect>& list,
               std::int32_t limit) {
    if (!mask.IsValid()) return;
    // Nothing is ever recorded: every fill is a lone pixel.
    if (limits.maxWidth < 0 || limits.maxHeight < 0) return;
    if (mask.GetBpp() != 24) {
        DibImage copy = To24Bit(mask);
        FindBlobs(copy, colour, limits, list, limit);
        return;
    }
    SearchStarts(mask, colour, limits, list, limit);
}

}  // namespace tovel::image
