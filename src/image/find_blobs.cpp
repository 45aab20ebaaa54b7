#include "image/find_blobs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "image/image_region.h"
#include "image/top_down_view.h"

namespace tovel::image {

namespace {

struct Box {
    std::int64_t left, top, right, bottom;
};

// One flood fill, depth first with an explicit stack so that no mask can
// overflow the call stack. It visits exactly as the recursive fill
// "visit (x+1,y), (x-1,y), (x,y+1), (x,y-1)" would, with the nesting level
// being the stack depth.
class FloodFill {
public:
    FloodFill(const MutableTopDownView& view, Colour colour, const BlobLimits& limits)
        : view_(view), colour_(colour), limits_(limits) {
        stack_.reserve(256);
        recorded_.reserve(1024);
    }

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
        Restore();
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

    void Restore() {
        for (std::uint8_t* p : recorded_) {
            p[0] = BlueOf(colour_);
            p[1] = GreenOf(colour_);
            p[2] = RedOf(colour_);
        }
        recorded_.clear();
    }

    const MutableTopDownView& view_;
    Colour colour_;
    BlobLimits limits_;
    Box box_{};
    std::vector<Frame> stack_;
    std::vector<std::uint8_t*> recorded_;
};

// The whole 4-connected area of the colour around (x, y), filled span by
// span: far cheaper per pixel than the depth-first fill. When the area
// stays off the border, within the size limits and below the nesting limit,
// the depth-first fill would record every pixel of it and report exactly
// its bounding box, so this box is the answer; otherwise it gives nullopt
// and the depth-first fill decides.
class SpanFill {
public:
    SpanFill(const MutableTopDownView& view, Colour colour, const BlobLimits& limits)
        : view_(view), colour_(colour), limits_(limits) {}

    std::optional<Box> Run(std::int32_t x, std::int32_t y) {
        box_ = {x, y, x, y};
        pixels_ = 0;
        bool settled = true;
        spans_.clear();
        seeds_.clear();
        seeds_.push_back({x, y});
        while (!seeds_.empty() && settled) {
            const auto [sx, sy] = seeds_.back();
            seeds_.pop_back();
            if (!IsExactly(view_.Pixel(sx, sy), colour_)) continue;
            std::int32_t left = sx;
            std::int32_t right = sx;
            while (left > 0 && IsExactly(view_.Pixel(left - 1, sy), colour_)) --left;
            while (right + 1 < view_.Width() && IsExactly(view_.Pixel(right + 1, sy), colour_)) ++right;
            for (std::int32_t i = left; i <= right; ++i) Mark(view_.Pixel(i, sy));
            spans_.push_back({left, right, sy});
            pixels_ += right - left + 1;
            box_ = {std::min<std::int64_t>(box_.left, left), std::min<std::int64_t>(box_.top, sy),
                    std::max<std::int64_t>(box_.right, right), std::max<std::int64_t>(box_.bottom, sy)};
            settled = left > 0 && right + 1 < view_.Width() && sy > 0 && sy + 1 < view_.Height() &&
                      box_.right - box_.left <= limits_.maxWidth && box_.bottom - box_.top <= limits_.maxHeight &&
                      pixels_ < kBlobNestingLimit;
            for (const std::int32_t ny : {sy - 1, sy + 1}) {
                if (ny < 0 || ny >= view_.Height()) continue;
                bool inRun = false;
                for (std::int32_t i = left; i <= right; ++i) {
                    const bool match = IsExactly(view_.Pixel(i, ny), colour_);
                    if (match && !inRun) seeds_.push_back({i, ny});
                    inRun = match;
                }
            }
        }
        Restore();
        if (!settled) return std::nullopt;
        return box_;
    }

private:
    struct Span {
        std::int32_t left, right, y;
    };

    static void Mark(std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(p[0] + 1);
        p[1] = static_cast<std::uint8_t>(p[1] + 1);
        p[2] = static_cast<std::uint8_t>(p[2] + 1);
    }

    void Restore() {
        for (const Span& s : spans_) {
            for (std::int32_t i = s.left; i <= s.right; ++i) {
                std::uint8_t* p = view_.Pixel(i, s.y);
                p[0] = BlueOf(colour_);
                p[1] = GreenOf(colour_);
                p[2] = RedOf(colour_);
            }
        }
    }

    const MutableTopDownView& view_;
    Colour colour_;
    BlobLimits limits_;
    Box box_{};
    std::int64_t pixels_ = 0;
    std::vector<Span> spans_;
    std::vector<std::pair<std::int32_t, std::int32_t>> seeds_;
};

bool InsideAny(const std::vector<Rect>& list, std::int32_t x, std::int32_t y) {
    return std::any_of(list.begin(), list.end(), [x, y](const Rect& r) { return r.Contains({x, y}); });
}

bool Accepted(const Box& b, const BlobLimits& limits) {
    const std::int64_t width = b.right - b.left;
    const std::int64_t height = b.bottom - b.top;
    const bool singlePixel = width == 0 && height == 0;
    return !singlePixel && width >= limits.minWidth && width <= limits.maxWidth && height >= limits.minHeight &&
           height <= limits.maxHeight;
}

std::int32_t Saturate(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

void FindBlobs(DibImage& mask, Colour colour, const BlobLimits& limits, std::vector<Rect>& list,
               std::int32_t limit) {
    if (!mask.IsValid()) return;
    if (mask.GetBpp() != 24) {
        DibImage copy = To24Bit(mask);
        FindBlobs(copy, colour, limits, list, limit);
        return;
    }
    const MutableTopDownView view(mask);
    FloodFill fill(view, colour, limits);
    SpanFill spans(view, colour, limits);
    bool afterOtherColour = false;
    for (std::int32_t y = 0; y < view.Height(); ++y) {
        const std::uint8_t* p = view.Row(y);
        for (std::int32_t x = 0; x < view.Width(); ++x, p += 3) {
            if (!IsExactly(p, colour)) {
                afterOtherColour = true;
                continue;
            }
            if (!afterOtherColour) continue;
            afterOtherColour = false;
            if (InsideAny(list, x, y)) continue;
            const auto quick = spans.Run(x, y);
            const Box box = quick ? *quick : fill.Run(x, y);
            if (!Accepted(box, limits)) continue;
            list.push_back({Saturate(box.left), Saturate(box.top), Saturate(box.right), Saturate(box.bottom)});
            if (limit != 0 && std::ssize(list) > limit) return;
        }
    }
}

}  // namespace tovel::image
