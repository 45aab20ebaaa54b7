#include "recog/text_recog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "image/image_region.h"
#include "platform/png_file.h"
#include "recog/glyph_score.h"

namespace tovel::recog {
namespace {

constexpr image::Colour kBlack = 0;
constexpr image::Colour kWhite = 0x00FFFFFF;

// Top-down art: '#' black ink, anything else white paper; '~' near-black.
image::DibImage Art(const std::vector<std::string>& rows) {
    image::DibImage img;
    img.Create(static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()), 24);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            img.WritePixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(rows.size() - 1 - y),
                           c == '#' ? kBlack : c == '~' ? 0x00141414 : kWhite);
        }
    }
    return img;
}

// Stands in for the screen reader: every window shows the same picture.
class PictureSource : public RegionSource {
public:
    explicit PictureSource(image::DibImage picture) : picture_(std::move(picture)) {}
    image::DibImage CopyRegion(platform::WindowId, const Rect& rect) override {
        return image::CopyImageRegion(picture_, rect);
    }

private:
    image::DibImage picture_;
};

class NoSource : public RegionSource {
public:
    image::DibImage CopyRegion(platform::WindowId, const Rect&) override { return {}; }
};

// A table with two sets: 7 ("I" bar and "L"), and 9 (two identical
// templates for different characters, and a wider bar).
const std::vector<std::int32_t> kTable = {
    7, 80, 0,                                        //
    1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, -73,         // 'I': 3 rows ".#."
    1, 1, 2, 0, 1, 1, 2, 0, 1, 2, 1, 0, -76,         // 'L'
    kGlyphSetEnd,                                    //
    9, 50, 0,                                        //
    1, 1, 1, 0, 1, 1, 1, 0, -65,                     // 'A': 2 rows of a bar
    1, 1, 1, 0, 1, 1, 1, 0, -66,                     // 'B': the same
    kGlyphSetEnd};

TEST(ParseNumberTest, DigitsOnlyWithLeadingMinus) {
    for (auto [text, value] : {std::pair<const char*, int>{"1.2", 12}, {"-7", -7}, {"7-", 7}, {"", 0}, {"..", 0},
                               {"T", 0}, {"-", 0}, {"0042", 42}, {"2147483647", 2147483647}}) {
        EXPECT_EQ(TextRecog::ParseNumber(text), value) << text;
    }
    EXPECT_NO_FATAL_FAILURE(TextRecog::ParseNumber("99999999999999999999"));
}

TEST(OverlapScoreTest, SinglePrecisionAndTruncation) {
    EXPECT_EQ(OverlapScore(3, 4, 2), 75);
    EXPECT_EQ(OverlapScore(29, 100, 50), 29);  // double precision would give 28
    EXPECT_EQ(OverlapScore(2, 3, 3), 66);
    EXPECT_EQ(OverlapScore(0, 0, 0), 0);
}

TEST(MatchGlyphTest, ExactTemplateWinsAndScoresGateTheResult) {
    NoSource none;
    TextRecog recog(none, kTable);
    recog.Init(1, 0, 0, 7);
    EXPECT_EQ(recog.MatchGlyph(Art({".#.", ".#.", ".#."}), kBlack), 'I');
    EXPECT_EQ(recog.MatchGlyph(Art({".#.", ".#.", ".##"}), kBlack), 'L');
    EXPECT_EQ(recog.MatchGlyph(Art({".#.", ".#.", ".##"}), kBlack, true), 'L');  // exact even when demanded
    // 3 of 4 ink pixels shared with 'L' (75) and with 'I' (75 of max 4): below 80.
    EXPECT_EQ(recog.MatchGlyph(Art({".#.", ".#.", "..#", ".#."}), kBlack), '.');
    EXPECT_EQ(recog.MatchGlyph(Art({"...", "..."}), kBlack), '.');  // no ink: score 0
    recog.Init(1, 0, 0, 9);
    EXPECT_EQ(recog.MatchGlyph(Art({".#.", ".#."}), kBlack), 'A');  // tie: the earlier template
    EXPECT_EQ(recog.MatchGlyph(Art({".#.", ".#.", ".#.", ".#."}), kBlack), 'A');  // 50 meets the threshold
    EXPECT_EQ(recog.MatchGlyph(Art({".#.", ".#.", ".#.", ".#."}), kBlack, true), '.');
    recog.Init(1, 0, 0, 8);
    EXPECT_EQ(recog.MatchGlyph(Art({".#."}), kBlack), '.');  // no such set
}

TEST(MatchGlyphTest, InkInTheFirstColumnIsScoredAsInk) {
    NoSource none;
    const std::vector<std::int32_t> table = {5, 100, 0, 1, 2, 0, 1, 2, 0, -90, kGlyphSetEnd};
    TextRecog recog(none, table);
    recog.Init(1, 0, 0, 5);
    EXPECT_EQ(recog.MatchGlyph(Art({".##", ".##"}), kBlack), 'Z');
    EXPECT_EQ(recog.MatchGlyph(Art({"##.", "##."}), kBlack), '.');  // shifted one column: 50
}

TEST(ReadTextTest, CutsGlyphsAtEmptyColumns) {
    NoSource none;
    TextRecog recog(none, kTable);
    recog.Init(1, 0, 0, 7);
    struct Case {
        std::vector<std::string> art;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{".......", ".#..#..", ".#..#..", ".#..##.", "......."}, "IL"},
        {{"#.#...", "#.#...", "#.#...", "......"}, "I"},       // the leading cut glyph is skipped
        {{"..#..#", "..#..#", "..#..#"}, "I"},                 // a glyph at the right edge stops the reading
        {{"......", "......"}, ""},                            // no ink
        {{".#.#.", ".###.", "....."}, "."},                    // unknown shape
        {{"..~..", "..~..", "..~.."}, "I"},                    // within the tolerance of the key colour
    };
    for (const Case& c : cases) EXPECT_EQ(recog.ReadTextFromImage(Art(c.art), kBlack, kWhite, 25, 1), c.text);
    EXPECT_EQ(recog.ReadTextFromImage(Art(cases[5].art), kBlack, kWhite, 10, 1), "");
    EXPECT_EQ(recog.ReadTextFromImage(image::DibImage{}, kBlack, kWhite, 25, 1), "");
}

TEST(ReadTextTest, AnyAdvanceTerminates) {
    NoSource none;
    TextRecog recog(none, kTable);
    recog.Init(1, 0, 0, 7);
    const auto img = Art({".#..#..#.", ".#..#..#.", ".#..#..#."});
    EXPECT_EQ(recog.ReadTextFromImage(img, kBlack, kWhite, 0, 1), "III");
    EXPECT_EQ(recog.ReadTextFromImage(img, kBlack, kWhite, 0, 0), "III");
    EXPECT_EQ(recog.ReadTextFromImage(img, kBlack, kWhite, 0, -50), "III");
    EXPECT_EQ(recog.ReadTextFromImage(img, kBlack, kWhite, 0, INT32_MAX), "I");
}

TEST(ReadTextTest, ReadsTheRectangleOfTheSourceWindow) {
    PictureSource picture(Art({"##########", "#.#..#...#", "#.#..#...#", "#.#..##..#", "##########"}));
    TextRecog recog(picture, kTable);
    recog.Init(42, 300, 400, 7);
    EXPECT_EQ(recog.Source(), 42u);
    EXPECT_EQ(recog.AnchorX(), 300);
    EXPECT_EQ(recog.ReadText({1, 1, 8, 3}, kBlack, kWhite, 0, 1), "IL");
    EXPECT_EQ(recog.ReadText({8, 1, 1, 2}, kBlack, kWhite, 0, 1), "");
}

// Every glyph captured from the game reads as the character it was drawn
// as, through the table compiled into the program: no template of another
// character scores as high on it.
TEST(ReadTextTest, CompiledSetsReadEveryCapturedGlyph) {
    NoSource none;
    TextRecog recog(none);
    int checked = 0;
    for (const std::int32_t set : {2010, 2011}) {
        recog.Init(1, 0, 0, set);
        const auto dir = std::filesystem::path(TOVEL_SOURCE_DIR) / "res" / "glyphs" / std::to_string(set);
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            platform::Bitmap bitmap;
            ASSERT_TRUE(platform::ReadPngFile(entry.path().string(), bitmap)) << entry.path();
            image::DibImage glyph;
            ASSERT_TRUE(glyph.FromBitmapHandle(bitmap));
            const char drawn = entry.path().filename().string().front();
            EXPECT_EQ(recog.ReadTextFromImage(glyph, kBlack, kWhite, 25, 1), std::string(1, drawn))
                << set << " " << entry.path().filename();
            ++checked;
        }
    }
    EXPECT_GT(checked, 26);
}

}  // namespace
}  // namespace tovel::recog
