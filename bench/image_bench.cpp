// Pixel primitives against OpenCV's template matching, on content shaped like
// the game window: a textured, varied background, 19 x 19 icons, a hand of
// white card faces, a card index.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>
#include <random>

#include "platform/png_file.h"
#include "image/dib_image.h"
#include "image/find_blobs.h"
#include "image/key_colour.h"
#include "image/template_search.h"
#include "recog/text_recog.h"

namespace {

using tovel::image::DibImage;

std::uint32_t Rgb(int r, int g, int b) {
    auto c = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

// A page-like background: gradients, noise, and scattered panels of colour.
tovel::platform::Bitmap Background(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-12, 12);
    tovel::platform::Bitmap b;
    b.width = w;
    b.height = h;
    b.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int r = 40 + x * 120 / w + noise(rng);
            const int g = 90 + static_cast<int>(40 * std::sin(y * 0.05)) + noise(rng);
            const int bl = 70 + y * 100 / h + noise(rng);
            b.pixels[static_cast<std::size_t>(y) * w + x] = Rgb(r, g, bl);
        }
    }
    std::uniform_int_distribution<int> px(0, w - 1), py(0, h - 1), sz(8, 60), col(0, 255);
    for (int k = 0; k < 40; ++k) {
        const int x0 = px(rng), y0 = py(rng), pw = sz(rng), ph = sz(rng);
        const std::uint32_t c = Rgb(col(rng), col(rng), col(rng));
        for (int y = y0; y < std::min(h, y0 + ph); ++y) {
            for (int x = x0; x < std::min(w, x0 + pw); ++x) b.pixels[static_cast<std::size_t>(y) * w + x] = c;
        }
    }
    return b;
}

// A white gear-like icon on cyan, anti-aliased edges.
tovel::platform::Bitmap Icon() {
    tovel::platform::Bitmap b;
    b.width = b.height = 19;
    for (int y = 0; y < 19; ++y) {
        for (int x = 0; x < 19; ++x) {
            const double dx = x - 9, dy = y - 9;
            const double radius = std::sqrt(dx * dx + dy * dy);
            const double teeth = 6.5 + 1.5 * std::cos(6 * std::atan2(dy, dx));
            const double white = std::clamp(teeth - radius + 0.5, 0.0, 1.0) * (radius > 2.5 ? 1.0 : 0.0);
            b.pixels.push_back(Rgb(static_cast<int>(40 + 215 * white), static_cast<int>(190 + 65 * white),
                                   static_cast<int>(210 + 45 * white)));
        }
    }
    return b;
}

struct TemplateScene {
    DibImage region;
    DibImage icon;
    cv::Mat regionMat;
    cv::Mat iconMat;

    explicit TemplateScene(bool present) {
        tovel::platform::Bitmap page = Background(420, 350, 5);
        const tovel::platform::Bitmap icon19 = Icon();
        if (present) {
            for (int y = 0; y < 19; ++y) {
                for (int x = 0; x < 19; ++x) page.pixels[static_cast<std::size_t>(y + 251) * 420 + x + 287] = icon19.At(x, y);
            }
        }
        region.FromBitmapHandle(page);
        icon.FromBitmapHandle(icon19);
        regionMat = ToMat(page);
        iconMat = ToMat(icon19);
    }

    static cv::Mat ToMat(const tovel::platform::Bitmap& b) {
        cv::Mat m(b.height, b.width, CV_8UC3);
        for (int y = 0; y < b.height; ++y) {
            for (int x = 0; x < b.width; ++x) {
                const std::uint32_t p = b.At(x, y);
                m.at<cv::Vec3b>(y, x) = cv::Vec3b(p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF);
            }
        }
        return m;
    }
};

// The table icons' search parameters: tolerance 65, 12 %.
constexpr int kTolerance = 65;
constexpr int kPercent = 12;

void FindTemplateCase(benchmark::State& state, bool present) {
    const TemplateScene scene(present);
    for (auto _ : state) {
        auto found = tovel::image::FindTemplateInImage(scene.region, scene.icon, kPercent, kTolerance);
        benchmark::DoNotOptimize(found);
        if (found.has_value() != present) state.SkipWithError("wrong answer");
    }
}

void MatchTemplateCase(benchmark::State& state, bool present) {
    const TemplateScene scene(present);
    cv::Mat result;
    for (auto _ : state) {
        cv::matchTemplate(scene.regionMat, scene.iconMat, result, cv::TM_SQDIFF);
        double minValue = 0;
        cv::Point minAt;
        cv::minMaxLoc(result, &minValue, nullptr, &minAt, nullptr);
        benchmark::DoNotOptimize(minAt);
    }
}

void BM_FindTemplateAbsent(benchmark::State& s) { FindTemplateCase(s, false); }
void BM_FindTemplatePresent(benchmark::State& s) { FindTemplateCase(s, true); }
void BM_MatchTemplateAbsent(benchmark::State& s) { MatchTemplateCase(s, false); }
void BM_MatchTemplatePresent(benchmark::State& s) { MatchTemplateCase(s, true); }
BENCHMARK(BM_FindTemplateAbsent)->Name("FindTemplate/absent")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTemplateAbsent)->Name("OpenCV/matchTemplate_absent")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindTemplatePresent)->Name("FindTemplate/present")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchTemplatePresent)->Name("OpenCV/matchTemplate_present")->Unit(benchmark::kMicrosecond);

// The hand band of the card table keyed to white, as in the first version of
// this benchmark: a dozen separate card faces on a textured table, nothing
// else white. Kept for comparison with earlier figures.
DibImage PlainHandMask() {
    tovel::platform::Bitmap b = Background(577, 130, 9);
    for (int k = 0; k < 12; ++k) {
        const int x0 = 6 + (k % 6) * 80 + (k / 6) * 30;
        const int y0 = 3 + (k / 6) * 65;
        for (int y = y0; y < y0 + 58; ++y) {
            for (int x = x0; x < x0 + 59; ++x) {
                const bool ink = (x - x0 > 2 && x - x0 < 12 && y - y0 > 2 && y - y0 < 14 && (x + y) % 3 == 0);
                b.pixels[static_cast<std::size_t>(y) * 577 + x] = ink ? 0x00101010u : 0x00FAFAFAu;
            }
        }
    }
    DibImage source;
    source.FromBitmapHandle(b);
    return tovel::image::KeyColour(source, 0x00FFFFFF, 0, 44).image;
}

void FillBox(tovel::platform::Bitmap& b, int left, int top, int width, int height, std::uint32_t colour) {
    for (int y = std::max(0, top); y < std::min(b.height, top + height); ++y) {
        for (int x = std::max(0, left); x < std::min(b.width, left + width); ++x) {
            b.pixels[static_cast<std::size_t>(y) * b.width + x] = colour;
        }
    }
}

// 5 x 7 rank glyphs drawn at twice their size; the closed ones leave small
// white islands inside the face.
constexpr std::array<std::array<const char*, 7>, 6> kGlyphs{{
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."},  // 8
    {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."},  // 7
    {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."},  // 5
}};

// One hand card: a grey frame two pixels wide, a white face, the rank in the
// top-left corner with a small suit pip under it and a big pip lower right.
void DrawCard(tovel::platform::Bitmap& b, int left, int top, int k) {
    constexpr int kWidth = 46;
    constexpr int kHeight = 64;
    FillBox(b, left, top, kWidth, kHeight, 0x00888C90u);
    FillBox(b, left + 2, top + 2, kWidth - 4, kHeight - 4, 0x00FDFDFDu);
    const auto& glyph = kGlyphs[static_cast<std::size_t>(k) % kGlyphs.size()];
    for (int gy = 0; gy < 7; ++gy) {
        for (int gx = 0; gx < 5; ++gx) {
            if (glyph[static_cast<std::size_t>(gy)][gx] != '#') continue;
            FillBox(b, left + 4 + 2 * gx, top + 4 + 2 * gy, 2, 2, 0x00101010u);
        }
    }
    const std::uint32_t suit = k % 2 == 0 ? 0x00C02020u : 0x00202020u;
    for (int d = 0; d < 4; ++d) FillBox(b, left + 7 - d, top + 21 + d, 2 * d + 1, 1, suit);
    for (int d = 0; d < 4; ++d) FillBox(b, left + 7 - d, top + 27 - d, 2 * d + 1, 1, suit);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int dx = x - 8, dy = y - 8;
            if (dx * dx + dy * dy < 56) FillBox(b, left + 24 + x, top + 42 + y, 1, 1, suit);
        }
    }
}

// The hand band keyed to white as a capture of the table shows it: two
// overlapping rows of framed card faces (the lower row drawn over the upper,
// one card of each row raised), white specks on the felt, a white panel with
// dark text lines too wide to be a card, and a white strip along the right
// and bottom borders.
DibImage HandMask() {
    tovel::platform::Bitmap b = Background(577, 130, 9);
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> sx(0, 576), sy(0, 129), side(1, 3);
    for (int k = 0; k < 60; ++k) FillBox(b, sx(rng), sy(rng), side(rng), side(rng), 0x00F4F4F4u);
    FillBox(b, 372, 8, 168, 52, 0x00FFFFFFu);
    for (int line = 0; line < 5; ++line) {
        for (int x = 378; x < 530; ++x) {
            if ((x / 3 + line) % 5 != 0) FillBox(b, x, 14 + 9 * line, 1, 5, 0x00303030u);
        }
    }
    FillBox(b, 330, 112, 247, 18, 0x00FFFFFFu);
    for (int k = 0; k < 8; ++k) DrawCard(b, 2 + 44 * k, k == 3 ? 1 : 13, k);
    for (int k = 0; k < 7; ++k) DrawCard(b, 3 + 44 * k, k == 5 ? 36 : 48, k + 8);
    DibImage source;
    source.FromBitmapHandle(b);
    return tovel::image::KeyColour(source, 0x00FFFFFF, 0, 44).image;
}

void FindBlobsCase(benchmark::State& state, DibImage mask, std::size_t expected) {
    std::vector<tovel::Rect> blobs;
    for (auto _ : state) {
        blobs.clear();
        tovel::image::FindBlobs(mask, 0x00FFFFFF, {10, 18, 60, 85}, blobs, 52);
        benchmark::DoNotOptimize(blobs.data());
    }
    state.counters["blobs"] = static_cast<double>(blobs.size());
    if (blobs.size() != expected) state.SkipWithError("wrong number of card faces");
}

void BM_FindBlobsHand(benchmark::State& state) { FindBlobsCase(state, HandMask(), 15); }
void BM_FindBlobsPlainHand(benchmark::State& state) { FindBlobsCase(state, PlainHandMask(), 12); }
BENCHMARK(BM_FindBlobsHand)->Name("FindBlobs/hand")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindBlobsPlainHand)->Name("FindBlobs/plain_hand")->Unit(benchmark::kMicrosecond);

class NoRegions : public tovel::recog::RegionSource {
public:
    DibImage CopyRegion(tovel::platform::WindowId, const tovel::Rect&) override { return {}; }
};

// One 16 x 17 card index: a king's index as captured from the practice
// table (a glyph of the compiled set), on card white.
void BM_ReadTextFromImageIndex(benchmark::State& state) {
    tovel::platform::Bitmap glyph;
    if (!tovel::platform::ReadPngFile(TOVEL_SOURCE_DIR "/res/glyphs/2010/K_01.png", glyph) || glyph.width > 14 ||
        glyph.height > 15) {
        state.SkipWithError("no captured king glyph");
        return;
    }
    tovel::platform::Bitmap box{16, 17, std::vector<std::uint32_t>(16 * 17, 0x00FFFFFFu)};
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) box.pixels[static_cast<std::size_t>((y + 1) * 16 + x + 1)] = glyph.At(x, y);
    }
    DibImage index;
    index.FromBitmapHandle(box);
    NoRegions none;
    tovel::recog::TextRecog recog(none);
    recog.Init(1, 0, 0, 2010);
    for (auto _ : state) {
        auto text = recog.ReadTextFromImage(index, 0, 0x00FFFFFF, 25, 1);
        benchmark::DoNotOptimize(text);
        if (text != "K") state.SkipWithError("misread");
    }
}
BENCHMARK(BM_ReadTextFromImageIndex)->Name("ReadTextFromImage/index")->Unit(benchmark::kMicrosecond);

}  // namespace
