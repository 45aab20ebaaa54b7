#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "glyph_template.h"
#include "recog/glyph_table.h"
#include "table_source.h"

namespace tovel::glyphs {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

platform::Bitmap Glyph(const std::vector<std::string>& rows, std::uint32_t ink) {
    platform::Bitmap b;
    b.width = static_cast<std::int32_t>(rows[0].size());
    b.height = static_cast<std::int32_t>(rows.size());
    for (const auto& r : rows) {
        for (char c : r) b.pixels.push_back(c == '#' ? ink : 0x00FFFFFFu);
    }
    return b;
}

TEST(GlyphTemplateTest, CutsToInkWithOneEmptyColumnEachSide) {
    const auto t = TemplateFromBitmap(Glyph({"....", ".#..", ".##.", "...."}, 0), 'Q', {});
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, (std::vector<std::int32_t>{1, 1, 2, 0, 1, 2, 1, 0, -81}));
    // Ink touching the image's edges still gets its empty columns.
    const auto edge = TemplateFromBitmap(Glyph({"#.#"}, 0), '0', {});
    EXPECT_EQ(*edge, (std::vector<std::int32_t>{1, 1, 1, 1, 1, 0, -9999}));
    // A coloured ink with a tolerance; paper is everything else.
    const auto tinted = TemplateFromBitmap(Glyph({".#."}, 0x00885888), '7', {0x00885888, 10});
    EXPECT_EQ(*tinted, (std::vector<std::int32_t>{1, 1, 1, 0, -7}));
    EXPECT_FALSE(TemplateFromBitmap(Glyph({"..."}, 0), 'A', {}).has_value());
}

TEST(GlyphTemplateTest, FileNamesNameTheCharacter) {
    EXPECT_EQ(CharacterOfFileName("K_2.png"), 'K');
    EXPECT_EQ(CharacterOfFileName("0.png"), '0');
    EXPECT_FALSE(CharacterOfFileName("").has_value());
}

TEST(TableSourceTest, SetsAreFramedByHeaderAndEndMarker) {
    const auto table = BuildTable({{2011, 75, {{1, 1, 1, 0, -2}}}, {2010, 60, {}}});
    EXPECT_EQ(table, (std::vector<std::int32_t>{2011, 75, 0, 1, 1, 1, 0, -2, 2000, 2010, 60, 0, 2000}));
    EXPECT_EQ(BuildTable({}), std::vector<std::int32_t>{recog::kGlyphSetEnd});
}

// The compiled table must be what the tool makes of the committed glyph
// images, so that nobody edits it by hand or forgets to regenerate it.
TEST(GlyphToolTest, CompiledTableIsUpToDateWithTheGlyphImages) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "tovel_glyph_table_check.cpp";
    const std::string source = TOVEL_SOURCE_DIR;
    const std::string command = std::string("cd '") + source + "' && '" + TOVEL_GLYPHS_TOOL + "' --output '" +
                                out.string() +
                                "' --set 2010 75 res/glyphs/2010 --set 2011 75 res/glyphs/2011";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string generated = ReadAll(out);
    std::filesystem::remove(out);
    std::string committed = ReadAll(source + "/src/recog/glyph_table_data.cpp");
    // The recorded command line names the output file; compare the rest.
    auto body = [](const std::string& s) { return s.substr(s.find("#include")); };
    EXPECT_EQ(body(generated), body(committed));
    EXPECT_NE(std::system(("'" + std::string(TOVEL_GLYPHS_TOOL) + "' --set 1 2 >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
}  // namespace tovel::glyphs
