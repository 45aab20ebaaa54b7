#include "image/template_search.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "image/image_region.h"
#include "image/reachable_colours.h"
#include "image/top_down_view.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TOVEL_TEMPLATE_SSE2 1
#else
#define TOVEL_TEMPLATE_SSE2 0
#endif

// 32 lanes in one instruction where the processor has AVX2, asked for at run
// time: the build's baseline is SSE2.
#if TOVEL_TEMPLATE_SSE2 && defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define TOVEL_TEMPLATE_AVX2 1
#define TOVEL_AVX2 __attribute__((target("avx2")))
#else
#define TOVEL_TEMPLATE_AVX2 0
#endif

namespace tovel::image {

namespace {

bool Mismatch(const std::uint8_t* a, const std::uint8_t* b, int tolerance) {
    const auto far = [tolerance](int p, int q) { return p - q > tolerance || q - p > tolerance; };
    return far(a[0], b[0]) || far(a[1], b[1]) || far(a[2], b[2]);
}

// The full comparison of one candidate, abandoned as soon as the budget is
// exceeded.
bool CandidateMatches(const TopDownView& region, const TopDownView& reference, std::int32_t x, std::int32_t y,
                      std::int64_t budget, int tolerance) {
    std::int64_t misses = 0;
    const std::int32_t rowBytes = 3 * reference.Width();
    for (std::int32_t ty = 0; ty < reference.Height(); ++ty) {
        const std::uint8_t* a = region.Pixel(x, y + ty);
        const std::uint8_t* b = reference.Row(ty);
        for (std::int32_t i = 0; i < rowBytes; i += 3) {
            if (Mismatch(a + i, b + i, tolerance) && ++misses > budget) return false;
        }
    }
    return true;
}

Point Centre(std::int32_t x, std::int32_t y, const TopDownView& reference) {
    return {x + reference.Width() / 2, y + reference.Height() / 2};
}

std::optional<Point> PlainScan(const TopDownView& region, const TopDownView& reference, std::int64_t budget,
                               int tolerance) {
    for (std::int32_t y = 0; y + reference.Height() <= region.Height(); ++y) {
        for (std::int32_t x = 0; x + reference.Width() <= region.Width(); ++x) {
            if (CandidateMatches(region, reference, x, y, budget, tolerance)) return Centre(x, y, reference);
        }
    }
    return std::nullopt;
}

// Candidates compared side by side: consecutive positions in row-major
// order, so that each channel of one reference pixel is checked against all
// of them with one run of adjacent plane bytes.
constexpr std::size_t kLanes = 32;
// Blocks check for surviving candidates this often (in reference pixels)
// once a candidate could have run out of allowance.
constexpr std::size_t kCheckEvery = 8;

// Where the reference's candidates lie in the region. A candidate's position
// is y * W + x, its row-major index in a grid as wide as the region, so that
// the pixel under reference pixel (tx, ty) is at position + ty * W + tx.
// Positions with x > W - w are not candidates.
struct SearchShape {
    SearchShape(const TopDownView& region, const TopDownView& reference)
        : width(region.Width()),
          height(region.Height()),
          refWidth(reference.Width()),
          refHeight(reference.Height()),
          lastCandidate(Index(region.Width() - reference.Width(), region.Height() - reference.Height())) {}

    std::size_t Index(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    std::int32_t XOf(std::size_t position) const { return static_cast<std::int32_t>(position % static_cast<std::size_t>(width)); }
    std::int32_t YOf(std::size_t position) const { return static_cast<std::int32_t>(position / static_cast<std::size_t>(width)); }
    std::size_t PixelCount() const { return Index(0, height); }

    std::int32_t width;
    std::int32_t height;
    std::int32_t refWidth;
    std::int32_t refHeight;
    std::size_t lastCandidate;
};

// The region split into blue, green and red byte planes (pixel (x, y) at
// y * W + x), each followed by kLanes zero bytes so that a block running past
// the last candidate reads defined memory. Rows are split only when a block
// first needs them, so an early match, or a bound that rules out whole bands,
// leaves the rest of the region untouched.
class RegionPlanes {
public:
    RegionPlanes(const TopDownView& region, const SearchShape& shape)
        : region_(region),
          pixels_(shape.PixelCount()),
          stride_(pixels_ + kLanes),
          bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(3 * stride_)),
          split_(static_cast<std::size_t>(shape.height), 0) {
        for (std::size_t plane = 0; plane < 3; ++plane) {
            std::fill_n(bytes_.get() + plane * stride_ + pixels_, kLanes, std::uint8_t{0});
        }
    }

    // Makes rows first .. last that lie in the region available.
    void Split(std::int32_t first, std::int32_t last) {
        for (std::int32_t y = std::max(first, allSplitBelow_); y <= last && y < region_.Height(); ++y) {
            if (split_[static_cast<std::size_t>(y)] == 0) SplitRow(y);
        }
        while (allSplitBelow_ < region_.Height() && split_[static_cast<std::size_t>(allSplitBelow_)] != 0) {
            ++allSplitBelow_;
        }
    }

    const std::uint8_t* Blue() const { return bytes_.get(); }
    const std::uint8_t* Green() const { return bytes_.get() + stride_; }
    const std::uint8_t* Red() const { return bytes_.get() + 2 * stride_; }

private:
    void SplitRow(std::int32_t y) {
        split_[static_cast<std::size_t>(y)] = 1;
        const std::size_t first = static_cast<std::size_t>(y) * static_cast<std::size_t>(region_.Width());
        std::uint8_t* blue = bytes_.get() + first;
        std::uint8_t* green = blue + stride_;
        std::uint8_t* red = green + stride_;
        const std::uint8_t* p = region_.Row(y);
        // The width read once: the byte stores could otherwise alias it.
        const std::int32_t width = region_.Width();
        for (std::int32_t x = 0; x < width; ++x, p += 3) {
            blue[x] = p[0];
            green[x] = p[1];
            red[x] = p[2];
        }
    }

    const TopDownView& region_;
    std::size_t pixels_;
    std::size_t stride_;
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::vector<std::uint8_t> split_;  // per row
    std::int32_t allSplitBelow_ = 0;   // rows above this one are all split
};

// Each position's starting allowance: budget + 1 misses for a candidate, 0
// for positions that are not candidates. Given a colour map, also 0 for the
// candidates that the unreachable pixels under them already reject: that
// count is a lower bound of the candidate's mismatches, so such a candidate
// could never have matched. Filled a candidate row at a time, with running
// column and window sums of unreachable marks over the last rows_ rows.
//
// Marks are taken on even columns and rows only, and over the reference's
// first rows_ rows: a quarter of the look-ups, and a count over a subset of a
// candidate's pixels is still a lower bound of its mismatches.
// The marks and sums are kept packed, entry j for column 2j, so that every
// loop over them runs over adjacent memory.
template <typename Count>
class StartingAllowances {
public:
    StartingAllowances(const SearchShape& shape, std::int64_t budget, const TopDownView& region,
                       const ReachableColours* reachable)
        : shape_(shape),
          budget_(budget),
          region_(region),
          reachable_(reachable),
          rows_(shape.refHeight > 1 ? shape.refHeight & ~1 : 1),
          allowances_(shape.lastCandidate + 1 + kLanes, Count{0}) {
        if (reachable_ == nullptr) return;
        const std::size_t sampled = (static_cast<std::size_t>(shape.width) + 1) / 2;
        marks_.resize(sampled * static_cast<std::size_t>(rows_));
        columnSums_.resize(sampled, 0);
        prefix_.resize(sampled + 1, 0);
    }

    // Fills candidate rows 0 .. min(row, H - h).
    void FillThrough(std::int32_t row) {
        for (; filled_ <= row && filled_ + shape_.refHeight <= shape_.height; ++filled_) FillRow(filled_);
    }

    const Count* At(std::size_t position) const { return allowances_.data() + position; }

private:
    void FillRow(std::int32_t y) {
        const Count full = static_cast<Count>(budget_ + 1);
        Count* out = allowances_.data() + shape_.Index(0, y);
        if (reachable_ == nullptr) {
            std::fill_n(out, shape_.width - shape_.refWidth + 1, full);
            return;
        }
        // The first candidate row takes in its first rows_ - 1 rows over
        // slots still holding no marks; every row then takes in its last row
        // in place of the row that the previous candidate row began with.
        if (y == 0) {
            for (std::int32_t ty = 0; ty + 1 < rows_; ++ty) ReplaceRow(ty);
        }
        if (ReplaceRow(y + rows_ - 1) || y == 0) {
            MarkRejected(out, full);
        } else {
            const Count* above = out - shape_.width;
            std::copy_n(above, shape_.width - shape_.refWidth + 1, out);
        }
    }

    // Row y's marks live in slot y mod h, which row y - h left just before.
    std::uint8_t* MarksOf(std::int32_t y) {
        return marks_.data() + static_cast<std::size_t>(y % rows_) * columnSums_.size();
    }

    // Row y's marks go into its slot in place of row y - rows_'s: the
    // column sums move from that row to this one, and prefix_[j] becomes the
    // sum of columnSums_[0 .. j - 1]. Only even rows are marked: another
    // halving of the look-ups, and a lower bound still. An unmarked row
    // taking the place of another (or of an empty slot) changes nothing:
    // false then.
    bool ReplaceRow(std::int32_t y) {
        const bool marked = y % 2 == 0;
        const bool leavingMarked = y >= rows_ && (y - rows_) % 2 == 0;
        if (!marked && !leavingMarked) return false;
        ReplaceMarks(marked ? reachable_ : nullptr,
                     {region_.Row(y), shape_.width, MarksOf(y), columnSums_.data(), prefix_.data()});
        return true;
    }

    // Candidate x covers the marked columns x .. x + w - 1, entries
    // (x + 1) / 2 .. (x + w - 1) / 2: for x = 2i that is i .. i + (w + 1) / 2 - 1,
    // for x = 2i + 1 it is i + 1 .. i + w / 2. Both parities are written in
    // one step so that the loop has no branch and no carried dependence.
    void MarkRejected(Count* out, Count full) const {
        const std::int32_t* prefix = prefix_.data();
        const auto w = static_cast<std::size_t>(shape_.refWidth);
        const std::size_t evenEnd = (w + 1) / 2;
        const std::size_t oddEnd = w / 2 + 1;
        const auto limit =
            static_cast<std::int32_t>(std::min<std::int64_t>(budget_, std::numeric_limits<std::int32_t>::max()));
        const auto candidates = static_cast<std::size_t>(shape_.width - shape_.refWidth + 1);
        std::size_t i = 0;
        for (; 2 * i + 1 < candidates; ++i) {
            out[2 * i] = prefix[i + evenEnd] - prefix[i] <= limit ? full : Count{0};
            out[2 * i + 1] = prefix[i + oddEnd] - prefix[i + 1] <= limit ? full : Count{0};
        }
        if (2 * i < candidates) out[2 * i] = prefix[i + evenEnd] - prefix[i] <= limit ? full : Count{0};
    }

    const SearchShape& shape_;
    std::int64_t budget_;
    const TopDownView& region_;
    const ReachableColours* reachable_;
    // The reference rows counted, the first h rounded down to even (a
    // one-row reference's one). The window then takes in a marked row on the
    // same step as it lets one go, and every other step changes nothing.
    std::int32_t rows_;
    std::vector<Count> allowances_;
    std::vector<std::uint8_t> marks_;       // rows_ slots of packed marks
    std::vector<std::int32_t> columnSums_;  // packed, over the last rows_ rows
    std::vector<std::int32_t> prefix_;      // packed, prefix_[0] = 0
    std::int32_t filled_ = 0;
};

struct ReferencePixel {
    std::size_t offset;  // ty * W + tx: from a candidate's position to the pixel under this one
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
};

std::uint8_t AbsDiff(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(std::max(a, b) - std::min(a, b)); }

// Region pixels spread evenly over the region, compared with every
// reference pixel to guess how the search will go.
constexpr std::size_t kSamples = 64;

// The reference's pixels, those that mismatch most of the sample first:
// blocks then run out of allowance after fewer steps. Any order gives every
// surviving candidate its exact count. Also how many sample pixels mismatch
// every reference pixel, an estimate of how much the colour map's bound can
// reject.
struct ReferenceOrder {
    std::vector<ReferencePixel> pixels;
    std::size_t samplesFarFromAll = 0;
};

ReferenceOrder OrderReferencePixels(const TopDownView& region, const TopDownView& reference,
                                    std::uint8_t tolerance) {
    std::array<std::uint8_t, kSamples> sampleBlue{};
    std::array<std::uint8_t, kSamples> sampleGreen{};
    std::array<std::uint8_t, kSamples> sampleRed{};
    const std::size_t regionPixels = static_cast<std::size_t>(region.Width()) * static_cast<std::size_t>(region.Height());
    for (std::size_t i = 0; i < kSamples; ++i) {
        const std::size_t at = (2 * i + 1) * regionPixels / (2 * kSamples);
        const std::uint8_t* p = region.Pixel(static_cast<std::int32_t>(at % static_cast<std::size_t>(region.Width())),
                                             static_cast<std::int32_t>(at / static_cast<std::size_t>(region.Width())));
        sampleBlue[i] = p[0];
        sampleGreen[i] = p[1];
        sampleRed[i] = p[2];
    }

    std::vector<ReferencePixel> pixels;
    std::vector<std::uint8_t> scores;
    std::array<std::uint8_t, kSamples> farFromAll;
    farFromAll.fill(1);
    pixels.reserve(static_cast<std::size_t>(reference.Width()) * static_cast<std::size_t>(reference.Height()));
    scores.reserve(pixels.capacity());
    for (std::int32_t ty = 0; ty < reference.Height(); ++ty) {
        const std::uint8_t* p = reference.Row(ty);
        for (std::int32_t tx = 0; tx < reference.Width(); ++tx, p += 3) {
            std::uint8_t misses = 0;
            for (std::size_t i = 0; i < kSamples; ++i) {
                const std::uint8_t far = std::max({AbsDiff(sampleBlue[i], p[0]), AbsDiff(sampleGreen[i], p[1]),
                                                   AbsDiff(sampleRed[i], p[2])}) > tolerance;
                misses = static_cast<std::uint8_t>(misses + far);
                farFromAll[i] &= far;
            }
            const std::size_t offset = static_cast<std::size_t>(ty) * static_cast<std::size_t>(region.Width()) +
                                       static_cast<std::size_t>(tx);
            pixels.push_back({offset, p[0], p[1], p[2]});
            scores.push_back(misses);
        }
    }

    // A counting sort by score, highest first, keeping reading order on ties.
    std::array<std::size_t, kSamples + 2> starts{};
    for (std::uint8_t score : scores) ++starts[kSamples - score + 1];
    for (std::size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
    ReferenceOrder order;
    order.pixels.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) order.pixels[starts[kSamples - scores[i]]++] = pixels[i];
    for (std::uint8_t far : farFromAll) order.samplesFarFromAll += far;
    return order;
}

// Lane arithmetic in plain loops over the lanes: builds on every target.
// Takes one unit of allowance from each lane whose region pixel mismatches
// the reference pixel; a lane at 0 stays at 0.
template <typename CountType>
class PortableLanes {
public:
    using Count = CountType;
    using Allowances = std::array<Count, kLanes>;

    PortableLanes(std::span<const ReferencePixel> pixels, std::uint8_t tolerance)
        : pixels_(pixels), tolerance_(tolerance) {}

    std::size_t Size() const { return pixels_.size(); }

    // Spends for reference pixels from .. to - 1 on the block at `position`.
    void Spend(const RegionPlanes& planes, std::size_t position, std::size_t from, std::size_t to,
               Allowances& allowances) const {
        // Local copies of everything the lane loop touches, so that the
        // compiler sees no aliasing and can vectorize it.
        Allowances left = allowances;
        std::array<std::uint8_t, kLanes> blue;
        std::array<std::uint8_t, kLanes> green;
        std::array<std::uint8_t, kLanes> red;
        for (const ReferencePixel& pixel : pixels_.subspan(from, to - from)) {
            std::memcpy(blue.data(), planes.Blue() + position + pixel.offset, kLanes);
            std::memcpy(green.data(), planes.Green() + position + pixel.offset, kLanes);
            std::memcpy(red.data(), planes.Red() + position + pixel.offset, kLanes);
            for (std::size_t k = 0; k < kLanes; ++k) {
                const std::uint8_t farthest =
                    std::max({AbsDiff(blue[k], pixel.blue), AbsDiff(green[k], pixel.green), AbsDiff(red[k], pixel.red)});
                const Count spend = static_cast<Count>((farthest > tolerance_) & (left[k] != 0));
                left[k] = static_cast<Count>(left[k] - spend);
            }
        }
        allowances = left;
    }

private:
    std::span<const ReferencePixel> pixels_;
    std::uint8_t tolerance_;
};

#if TOVEL_TEMPLATE_SSE2
// The same arithmetic for one-byte allowances with SSE2, which every x86-64
// processor has: 16 lanes per instruction. A channel value a is within t of
// c exactly when c - t <= a <= c + t (both saturated to 0 .. 255), i.e. when
// both saturating differences (c - t) - a and a - (c + t) are 0.
class Sse2Lanes {
public:
    using Count = std::uint8_t;
    using Allowances = std::array<Count, kLanes>;

    Sse2Lanes(std::span<const ReferencePixel> pixels, std::uint8_t tolerance) {
        offsets_.reserve(pixels.size());
        ranges_.reserve(pixels.size());
        const auto low = [tolerance](std::uint8_t c) { return Broadcast(c > tolerance ? c - tolerance : 0); };
        const auto high = [tolerance](std::uint8_t c) { return Broadcast(std::min(c + tolerance, 255)); };
        for (const ReferencePixel& pixel : pixels) {
            offsets_.push_back(pixel.offset);
            ranges_.push_back({low(pixel.blue), high(pixel.blue), low(pixel.green), high(pixel.green),
                               low(pixel.red), high(pixel.red)});
        }
    }

    std::size_t Size() const { return offsets_.size(); }

    void Spend(const RegionPlanes& planes, std::size_t position, std::size_t from, std::size_t to,
               Allowances& allowances) const {
        static_assert(kLanes == 32);
        const __m128i one = _mm_set1_epi8(1);
        __m128i left0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(allowances.data()));
        __m128i left1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(allowances.data() + 16));
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t at = position + offsets_[i];
            const Ranges& ranges = ranges_[i];
            // min(excess, 1): 1 in each lane whose pixel mismatches.
            left0 = _mm_subs_epu8(left0, _mm_min_epu8(Excess(planes, at, ranges), one));
            left1 = _mm_subs_epu8(left1, _mm_min_epu8(Excess(planes, at + 16, ranges), one));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(allowances.data()), left0);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(allowances.data() + 16), left1);
    }

private:
    // A reference pixel's accepted range per channel, each bound repeated in
    // all 16 bytes.
    struct Ranges {
        __m128i blueLow;
        __m128i blueHigh;
        __m128i greenLow;
        __m128i greenHigh;
        __m128i redLow;
        __m128i redHigh;
    };

    static __m128i Broadcast(int byte) { return _mm_set1_epi8(static_cast<char>(byte)); }

    static __m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

    static __m128i Outside(__m128i a, __m128i low, __m128i high) {
        return _mm_or_si128(_mm_subs_epu8(low, a), _mm_subs_epu8(a, high));
    }

    // Nonzero in each lane where some channel lies outside its range.
    static __m128i Excess(const RegionPlanes& planes, std::size_t at, const Ranges& r) {
        return _mm_or_si128(_mm_or_si128(Outside(Load(planes.Blue() + at), r.blueLow, r.blueHigh),
                                         Outside(Load(planes.Green() + at), r.greenLow, r.greenHigh)),
                            Outside(Load(planes.Red() + at), r.redLow, r.redHigh));
    }

    std::vector<std::size_t> offsets_;
    std::vector<Ranges> ranges_;
};
#endif

#if TOVEL_TEMPLATE_AVX2
// Sse2Lanes' arithmetic on all 32 lanes at once. Every member that touches
// the wide registers is compiled for AVX2; it is only used after the
// processor was found to have it.
class Avx2Lanes {
public:
    using Count = std::uint8_t;
    using Allowances = std::array<Count, kLanes>;

    Avx2Lanes(std::span<const ReferencePixel> pixels, std::uint8_t tolerance) {
        offsets_.reserve(pixels.size());
        bounds_.reserve(pixels.size());
        const auto low = [tolerance](std::uint8_t c) { return static_cast<std::uint8_t>(c > tolerance ? c - tolerance : 0); };
        const auto high = [tolerance](std::uint8_t c) { return static_cast<std::uint8_t>(std::min(c + tolerance, 255)); };
        for (const ReferencePixel& pixel : pixels) {
            offsets_.push_back(pixel.offset);
            bounds_.push_back({low(pixel.blue), high(pixel.blue), low(pixel.green), high(pixel.green), low(pixel.red),
                               high(pixel.red)});
        }
    }

    std::size_t Size() const { return offsets_.size(); }

    TOVEL_AVX2 void Spend(const RegionPlanes& planes, std::size_t position, std::size_t from, std::size_t to,
                          Allowances& allowances) const {
        static_assert(kLanes == 32);
        const __m256i one = _mm256_set1_epi8(1);
        // A pixel's six bounds are read as one word and spread to all lanes
        // by byte shuffles: cheaper than six broadcasts from memory.
        const __m256i pick0 = _mm256_set1_epi8(0);
        const __m256i pick1 = _mm256_set1_epi8(1);
        const __m256i pick2 = _mm256_set1_epi8(2);
        const __m256i pick3 = _mm256_set1_epi8(3);
        const __m256i pick4 = _mm256_set1_epi8(4);
        const __m256i pick5 = _mm256_set1_epi8(5);
        __m256i left = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(allowances.data()));
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t at = position + offsets_[i];
            std::int64_t word;
            std::memcpy(&word, &bounds_[i], sizeof word);
            const __m256i all = _mm256_set1_epi64x(word);
            const __m256i excess = _mm256_or_si256(
                _mm256_or_si256(Outside(planes.Blue() + at, all, pick0, pick1), Outside(planes.Green() + at, all, pick2, pick3)),
                Outside(planes.Red() + at, all, pick4, pick5));
            left = _mm256_subs_epu8(left, _mm256_min_epu8(excess, one));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(allowances.data()), left);
    }

private:
    struct Bounds {
        std::uint8_t blueLow;
        std::uint8_t blueHigh;
        std::uint8_t greenLow;
        std::uint8_t greenHigh;
        std::uint8_t redLow;
        std::uint8_t redHigh;
        std::uint8_t padding[2] = {0, 0};  // to one eight-byte word
    };
    static_assert(sizeof(Bounds) == sizeof(std::int64_t));

    // Nonzero in each lane whose byte at p lies outside the bounds that the
    // two selectors pick from `bounds`.
    TOVEL_AVX2 static __m256i Outside(const std::uint8_t* p, __m256i bounds, __m256i pickLow, __m256i pickHigh) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        return _mm256_or_si256(_mm256_subs_epu8(_mm256_shuffle_epi8(bounds, pickLow), a),
                               _mm256_subs_epu8(a, _mm256_shuffle_epi8(bounds, pickHigh)));
    }

    std::vector<std::size_t> offsets_;
    std::vector<Bounds> bounds_;
};
#endif

// Whether the colour map's bound is worth building: the region holds enough
// candidates to repay the map, and the sample suggests that the unreachable
// pixels under a typical candidate exceed the budget. Speed only; the answer
// is the same either way.
bool BoundPays(const SearchShape& shape, const ReferenceOrder& order, std::int64_t budget) {
    constexpr std::size_t kMinCandidates = 4096;
    const auto candidates = static_cast<std::size_t>(shape.width - shape.refWidth + 1) *
                            static_cast<std::size_t>(shape.height - shape.refHeight + 1);
    const auto expected = order.samplesFarFromAll * order.pixels.size();
    return candidates >= kMinCandidates && expected > 2 * static_cast<std::size_t>(budget) * kSamples;
}

template <typename Allowances>
bool AnyLeft(const Allowances& allowances) {
    typename Allowances::value_type any = 0;
    for (auto a : allowances) any |= a;
    return any != 0;
}

// Runs the reference pixels over one block, stopping once every lane is out
// of allowance. True when some lane kept allowance to the end: that lane's
// candidate is a match.
template <typename Lanes>
bool BlockSurvives(const Lanes& lanes, const RegionPlanes& planes, std::size_t position, std::size_t firstCheck,
                   typename Lanes::Allowances& allowances) {
    std::size_t done = 0;
    std::size_t next = firstCheck;
    while (done < lanes.Size()) {
        const std::size_t end = std::min(next, lanes.Size());
        lanes.Spend(planes, position, done, end, allowances);
        if (!AnyLeft(allowances)) return false;
        done = end;
        next = done + kCheckEvery;
    }
    return true;
}

// Visits the candidates in PlainScan's order, kLanes at a time. Every lane
// of a block ends with its exact verdict (out of allowance exactly when its
// mismatches exceed the budget), and blocks go in scan order, so the first
// surviving lane of the first surviving block is PlainScan's answer. The
// lanes' Count must hold budget + 1.
template <typename Lanes>
std::optional<Point> BlockScan(const TopDownView& region, const TopDownView& reference, std::int64_t budget,
                               std::uint8_t tolerance) {
    using Count = typename Lanes::Count;
    const SearchShape shape(region, reference);
    const ReferenceOrder order = OrderReferencePixels(region, reference, tolerance);
    std::optional<ReachableColours> reachable;
    if (BoundPays(shape, order, budget)) reachable.emplace(reference, tolerance);
    RegionPlanes planes(region, shape);
    StartingAllowances<Count> starts(shape, budget, region, reachable ? &*reachable : nullptr);
    const Lanes lanes(order.pixels, tolerance);
    // No lane can run out before budget + 1 reference pixels.
    const std::size_t firstCheck = static_cast<std::size_t>(budget) + 1;

    for (std::size_t position = 0; position <= shape.lastCandidate; position += kLanes) {
        const std::size_t lastLane = position + kLanes - 1;
        starts.FillThrough(shape.YOf(std::min(lastLane, shape.lastCandidate)));
        typename Lanes::Allowances allowances;
        std::copy_n(starts.At(position), kLanes, allowances.begin());
        if (!AnyLeft(allowances)) continue;
        planes.Split(shape.YOf(position), shape.YOf(lastLane) + shape.refHeight);
        if (!BlockSurvives(lanes, planes, position, firstCheck, allowances)) continue;
        const auto lane = static_cast<std::size_t>(
            std::find_if(allowances.begin(), allowances.end(), [](Count a) { return a != 0; }) - allowances.begin());
        return Centre(shape.XOf(position + lane), shape.YOf(position + lane), reference);
    }
    return std::nullopt;
}

#if TOVEL_TEMPLATE_AVX2
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// The whole scan compiled for AVX2, so that the lanes' work is inlined into
// it rather than called for every few reference pixels.
TOVEL_AVX2 __attribute__((flatten)) std::optional<Point> BlockScanAvx2(const TopDownView& region,
                                                                       const TopDownView& reference,
                                                                       std::int64_t budget, std::uint8_t tolerance) {
    return BlockScan<Avx2Lanes>(region, reference, budget, tolerance);
}
#endif

std::optional<Point> BlockScanFor(const TopDownView& region, const TopDownView& reference, std::int64_t budget,
                                  int tolerance, [[maybe_unused]] TemplateScan scan) {
    const std::int64_t pixelCount = static_cast<std::int64_t>(reference.Width()) * reference.Height();
    // Every pixel pair matches, or the budget covers every pixel: the first
    // candidate stays within the budget.
    if (tolerance >= 255 || budget >= pixelCount) return Centre(0, 0, reference);
    // Every pixel pair mismatches, and the budget does not cover them all.
    if (tolerance < 0) return std::nullopt;
    const auto t = static_cast<std::uint8_t>(tolerance);
    if (budget < 0xFF) {
#if TOVEL_TEMPLATE_AVX2
        if (scan == TemplateScan::Fast && HasAvx2()) return BlockScanAvx2(region, reference, budget, t);
#endif
#if TOVEL_TEMPLATE_SSE2
        if (scan == TemplateScan::Fast || scan == TemplateScan::Sse2) return BlockScan<Sse2Lanes>(region, reference, budget, t);
#endif
        return BlockScan<PortableLanes<std::uint8_t>>(region, reference, budget, t);
    }
    // Wider allowances, only in plain loops: the reader's searches never
    // allow 255 misses.
    if (budget < 0xFFFF) return BlockScan<PortableLanes<std::uint16_t>>(region, reference, budget, t);
    return BlockScan<PortableLanes<std::uint32_t>>(region, reference, budget, t);
}

}  // namespace

std::int64_t MissBudget(int percent, std::int32_t width, std::int32_t height) {
    const float pixels = static_cast<float>(static_cast<std::int64_t>(width) * height);
    const float budget = static_cast<float>(percent) / 100.0f * pixels;
    // Truncation toward zero; the clamp only keeps absurd percents defined.
    return static_cast<std::int64_t>(std::clamp(budget, -1.0e15f, 1.0e15f));
}

std::optional<Point> FindTemplateInImage(const DibImage& region, const DibImage& reference, int percent,
                                         int tolerance, TemplateScan scan) {
    if (!region.IsValid() || !reference.IsValid()) return std::nullopt;
    if (region.GetBpp() != 24) return FindTemplateInImage(To24Bit(region), reference, percent, tolerance, scan);
    return FindTemplateInView(TopDownView(region), reference, percent, tolerance, scan);
}

std::optional<Point> FindTemplateInView(const TopDownView& regionView, const DibImage& reference, int percent,
                                        int tolerance, TemplateScan scan) {
    if (regionView.Width() <= 0 || regionView.Height() <= 0 || !reference.IsValid()) return std::nullopt;
    if (reference.GetWidth() > regionView.Width() || reference.GetHeight() > regionView.Height()) return std::nullopt;
    if (reference.GetBpp() != 24) return FindTemplateInView(regionView, To24Bit(reference), percent, tolerance, scan);

    const TopDownView referenceView(reference);
    const std::int64_t budget = MissBudget(percent, reference.GetWidth(), reference.GetHeight());
    if (budget < 0) return std::nullopt;
    if (scan == TemplateScan::Plain) return PlainScan(regionView, referenceView, budget, tolerance);
    return BlockScanFor(regionView, referenceView, budget, tolerance, scan);
}

}  // namespace tovel::image
