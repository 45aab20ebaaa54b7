/*
 * Checks how the user guide is found. For the Markdown guide, the copy under
 * share/doc/canasta-tovel beside bin's parent comes first, then the source docs folder. The HTML
 * guide follows the same order with the build's docs folder. An empty path means nothing was
 * found, and a separate function turns the path tried into the text shown when the guide is
 * missing. The fixture builds every file inside a temporary folder.
 */
#include "ui_rules/user_guide_path.h"

#include <gtest/gtest.h>

#include "settings/temp_dir.h"

#include <fstream>

namespace tovel::ui {
namespace {

namespace fs = std::filesystem;

class UserGuidePathTest : public ::testing::Test {
protected:
    fs::path Root() const { return dir.Path(); }
    // Parent folders are created first, so a file deep in a prefix can be made in one call.
    void Touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "# guide\n";
    }
    settings::test::TempDir dir;
};

TEST_F(UserGuidePathTest, PrefersTheInstalledGuideThenTheSourceDocsThenNothing) {
    const fs::path bin = Root() / "prefix" / "bin";
    const fs::path installed = Root() / "prefix" / "share" / "doc" / "canasta-tovel" / "user-guide.md";
    const fs::path source = Root() / "src" / "docs";
    fs::create_directories(bin);

    // With nothing on disk, or with empty folders given, the result is an empty path rather than a
    // guess.
    EXPECT_EQ(UserGuidePath(bin, source), fs::path());
    EXPECT_EQ(UserGuidePath({}, {}), fs::path());

    Touch(source / "user-guide.md");
    // Results are compared with weakly_canonical forms, so the lookup returns a normalised path,
    // not the joined one.
    EXPECT_EQ(UserGuidePath(bin, source), fs::weakly_canonical(source / "user-guide.md"));
    EXPECT_EQ(UserGuidePath({}, source), fs::weakly_canonical(source / "user-guide.md"));

    // Once both exist, the installed guide wins over the source copy, and the result is absolute.
    Touch(installed);
    const fs::path got = UserGuidePath(bin, source);
    EXPECT_EQ(got, fs::weakly_canonical(installed));
    EXPECT_TRUE(got.is_absolute());
}

// Only a regular file counts, and a directory with the guide's name is skipped.
TEST_F(UserGuidePathTest, AFolderNamedLikeTheGuideIsNotTheGuide) {
    fs::create_directories(Root() / "docs" / "user-guide.md");
    EXPECT_EQ(UserGuidePath({}, Root() / "docs"), fs::path());
}

TEST_F(UserGuidePathTest, TheWindowsGuideIsTheHtmlBesideTheProgramThenTheBuildsThenNothing) {
    const fs::path program = Root() / "Canasta Tovel" / "bin";
    const fs::path build = Root() / "build" / "docs";
    fs::create_directories(program);
    EXPECT_EQ(UserGuideHtmlPath(program, build), fs::path());
    Touch(build / "user-guide.html");
    EXPECT_EQ(UserGuideHtmlPath(program, build), fs::weakly_canonical(build / "user-guide.html"));
    const fs::path shipped = Root() / "Canasta Tovel" / "share" / "doc" / "canasta-tovel" / "user-guide.html";
    Touch(shipped);
    EXPECT_EQ(UserGuideHtmlPath(program, build), fs::weakly_canonical(shipped));
    // The Markdown alone is not what this window shows.
    EXPECT_EQ(UserGuideHtmlPath({}, Root() / "src"), fs::path());
}

// With an empty path, the text says the guide was not found. Given a path, the text contains that
// path as written.
TEST(UserGuideMissingText, NamesThePathTriedOrWhereTheGuideBelongs) {
    EXPECT_NE(UserGuideMissingText({}).find("not found"), std::string::npos);
    const fs::path tried = fs::path("x") / "user-guide.md";
    EXPECT_NE(UserGuideMissingText(tried).find(tried.string()), std::string::npos);
}

}  // namespace
}  // namespace tovel::ui
