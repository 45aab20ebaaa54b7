#include "settings/program_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "temp_dir.h"

namespace tovel::settings {
namespace {

namespace fs = std::filesystem;

struct ResolveCase {
    std::string folder;
    std::string name;
    std::string expected;
};

class ResolvePathTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolvePathTest, JoinsRelativeNamesOnly) {
    EXPECT_EQ(ResolvePath(GetParam().folder, GetParam().name), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ResolvePathTest,
    testing::Values(ResolveCase{"/opt/tovel", "Tollivant.wav", "/opt/tovel/Tollivant.wav"},
                    ResolveCase{"/opt/tovel/", "Tollivant.wav", "/opt/tovel/Tollivant.wav"},
                    ResolveCase{"//opt///tovel//", "sounds//a.wav", "/opt/tovel/sounds/a.wav"},
                    ResolveCase{"/opt/tovel", "/usr/share/sounds/a.wav", "/usr/share/sounds/a.wav"},
                    ResolveCase{"/opt/tovel", "//srv//a.wav", "//srv//a.wav"},  // absolute: untouched
                    ResolveCase{"/", "a.wav", "/a.wav"}, ResolveCase{"relative/dir", "a.wav", "relative/dir/a.wav"},
                    ResolveCase{"/opt/tovel", "../a.wav", "/opt/tovel/../a.wav"},
                    ResolveCase{"/opt/tovel", "C:\\sounds\\a.wav", "/opt/tovel/C:\\sounds\\a.wav"},  // '\' is a name character
                    ResolveCase{"", "a.wav", "a.wav"},  // no folder known: not anchored at the root
                    ResolveCase{"/opt/tovel", "", "/opt/tovel/"}));

TEST(ProgramFolderTest, IsTheFolderOfThisExecutable) {
    const fs::path folder = ProgramFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(folder / "settings_tests")) << folder;
}

class SettingsFilePathTest : public testing::Test {
protected:
    fs::path PathFor(const fs::path& programFolder) const {
        return SettingsFilePath(programFolder, [this](const std::string& name) -> std::optional<std::string> {
            const auto it = env_.find(name);
            return it == env_.end() ? std::nullopt : std::optional(it->second);
        });
    }

    test::TempDir dir_;
    std::map<std::string, std::string> env_;
};

TEST_F(SettingsFilePathTest, WritableProgramFolderHoldsTheFile) {
    env_ = {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}};
    EXPECT_EQ(PathFor(dir_.Path()), dir_ / "Tollivant.ini");
}

TEST_F(SettingsFilePathTest, OtherwiseTheUsersConfigFolder) {
    test::WriteFile(dir_ / "plain", "");
    const fs::path readOnly = dir_ / "plain" / "bin";  // cannot be written, whoever runs this
    env_ = {{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}};
    EXPECT_EQ(PathFor(readOnly), "/xdg/canasta-tovel/Tollivant.ini");
    EXPECT_EQ(PathFor(dir_ / "missing"), "/xdg/canasta-tovel/Tollivant.ini");
    EXPECT_EQ(PathFor(""), "/xdg/canasta-tovel/Tollivant.ini");  // executable's path unknown
    env_ = {{"HOME", "/home/u"}};
    EXPECT_EQ(PathFor(readOnly), "/home/u/.config/canasta-tovel/Tollivant.ini");
    // XDG_CONFIG_HOME must be absolute to count.
    env_ = {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}};
    EXPECT_EQ(PathFor(readOnly), "/home/u/.config/canasta-tovel/Tollivant.ini");
    env_ = {{"XDG_CONFIG_HOME", "rel/xdg"}, {"HOME", "/home/u"}};
    EXPECT_EQ(PathFor(readOnly), "/home/u/.config/canasta-tovel/Tollivant.ini");
    // With no home at all the program folder is all there is.
    env_ = {{"HOME", "relative"}};
    EXPECT_EQ(PathFor(readOnly), readOnly / "Tollivant.ini");
}

TEST_F(SettingsFilePathTest, RelativeProgramFolderIsNotTrusted) {
    // A relative folder would move with the working directory.
    env_ = {{"XDG_CONFIG_HOME", "/xdg"}};
    EXPECT_EQ(PathFor("."), "/xdg/canasta-tovel/Tollivant.ini");
}

TEST(SettingsFilePathOfProgramTest, IsBesideThisExecutableOrInConfigFolder) {
    const fs::path file = SettingsFilePath();
    EXPECT_EQ(file.filename(), "Tollivant.ini");
    EXPECT_TRUE(file.parent_path() == ProgramFolder() || file.parent_path().filename() == "canasta-tovel") << file;
}

}  // namespace
}  // namespace tovel::settings
