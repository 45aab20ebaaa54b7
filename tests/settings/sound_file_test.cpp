/*
 * Tests FindSoundFile and IsSoundFilePresent in a temporary tree with bin/ as the program folder
 * and share/canasta-tovel/ as the installed data folder. Installed resolves kInstalledDataFolder
 * against bin, so the paths follow whatever that constant holds. The search looks beside the
 * program first, then in the installed data folder. When the file is found nowhere, the path
 * beside the program is returned.
 */
#include "settings/sound_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "settings/program_paths.h"
#include "settings/utf8_path.h"
#include "temp_dir.h"

namespace tovel::settings {
namespace {

// A program folder bin/ and the installed data folder share/canasta-tovel/
// beside it, each holding the sound or not.
class FindSoundFileTest : public testing::Test {
protected:
    // Both folders start empty, so each test decides through Put which copies exist.
    FindSoundFileTest() {
        std::filesystem::create_directories(dir / "bin");
        std::filesystem::create_directories(dir / "share" / "canasta-tovel");
    }
    std::string Bin() const { return Utf8FromPath(dir / "bin"); }
    std::string Beside(const std::string& name) const { return ResolvePath(Bin(), name); }
    std::string Installed(const std::string& name) const {
        return ResolvePath(ResolvePath(Bin(), kInstalledDataFolder), name);
    }
    // Creates a regular file at a UTF-8 path with a few bytes of content.
    void Put(const std::string& file) const { test::WriteFile(PathFromUtf8(file), "RIFF"); }

    test::TempDir dir;
};

TEST_F(FindSoundFileTest, BesideTheProgramFirstThenTheInstalledDataThenWhereItWasLookedFor) {
    // Found nowhere, the result is still the path beside the program, not an empty string, and
    // that path is not present.
    EXPECT_EQ(FindSoundFile(Bin(), "Tollivant.wav"), Beside("Tollivant.wav")) << "found nowhere";
    EXPECT_FALSE(IsSoundFilePresent(FindSoundFile(Bin(), "Tollivant.wav")));

    Put(Installed("Tollivant.wav"));
    EXPECT_EQ(FindSoundFile(Bin(), "Tollivant.wav"), Installed("Tollivant.wav"));
    EXPECT_TRUE(IsSoundFilePresent(FindSoundFile(Bin(), "Tollivant.wav")));

    Put(Beside("Tollivant.wav"));
    // Once both copies exist, the one beside the program wins.
    EXPECT_EQ(FindSoundFile(Bin(), "Tollivant.wav"), Beside("Tollivant.wav"));
}

TEST_F(FindSoundFileTest, AnAbsoluteNameIsTakenAsItIsFoundOrNot) {
    Put(Installed("Tollivant.wav"));
    const std::string absolute = Utf8FromPath(dir / "elsewhere" / "Tollivant.wav");
    // An absolute name comes back unchanged even though it does not exist and an installed copy
    // does.
    EXPECT_EQ(FindSoundFile(Bin(), absolute), absolute);
    // With no program folder, the name is returned as given, not anchored anywhere.
    EXPECT_EQ(FindSoundFile("", "Tollivant.wav"), "Tollivant.wav");
}

TEST_F(FindSoundFileTest, AFolderIsNotASoundFile) {
    std::filesystem::create_directories(PathFromUtf8(Beside("ding.wav")));
    EXPECT_FALSE(IsSoundFilePresent(Beside("ding.wav")));
    // An empty path never counts as a present file.
    EXPECT_FALSE(IsSoundFilePresent(""));
}

}  // namespace
}  // namespace tovel::settings
