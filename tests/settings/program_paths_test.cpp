#include "settings/program_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "settings/utf8_path.h"
#include "temp_dir.h"
#include "test_platform.h"

namespace tovel::settings {
namespace {

namespace fs = std::filesystem;
using test::kSettingsHomeVariable;
using test::kSomeHome;

struct ResolveCase {
    std::string folder;
    std::string name;
    std::string expected;
};

class ResolvePathTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolvePathTest, JoinsRelativeNamesOnly) {
    EXPECT_EQ(ResolvePath(GetParam().folder, GetParam().name), GetParam().expected);
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(
    Names, ResolvePathTest,
    testing::Values(ResolveCase{"C:\\Tovel", "Tollivant.wav", "C:\\Tovel\\Tollivant.wav"},
                    ResolveCase{"C:\\Tovel\\", "Tollivant.wav", "C:\\Tovel\\Tollivant.wav"},
                    ResolveCase{"C:/Tovel/", "sounds/a.wav", "C:\\Tovel\\sounds\\a.wav"},  // '/' separates too
                    ResolveCase{"C:\\\\Tovel//\\", "sounds\\/a.wav", "C:\\Tovel\\sounds\\a.wav"},
                    ResolveCase{"C:\\Tovel", "D:\\sounds\\a.wav", "D:\\sounds\\a.wav"},  // absolute: untouched
                    ResolveCase{"C:\\Tovel", "d:/sounds//a.wav", "d:/sounds//a.wav"},
                    ResolveCase{"C:\\Tovel", "\\\\server\\share\\a.wav", "\\\\server\\share\\a.wav"},
                    ResolveCase{"C:\\Tovel", "//server/share/a.wav", "//server/share/a.wav"},
                    // Drive-relative and rooted names are Windows' to resolve;
                    // behind the folder they would name nothing.
                    ResolveCase{"C:\\Tovel", "D:a.wav", "D:a.wav"}, ResolveCase{"C:\\Tovel", "\\a.wav", "\\a.wav"},
                    // A UNC folder keeps the two separators of its root.
                    ResolveCase{"\\\\server\\share\\Tovel", "a.wav", "\\\\server\\share\\Tovel\\a.wav"},
                    ResolveCase{"//server//share", "a.wav", "\\\\server\\share\\a.wav"},
                    ResolveCase{"C:\\Tovel", "..\\a.wav", "C:\\Tovel\\..\\a.wav"},
                    ResolveCase{"C:\\Tovel", "1:a.wav", "C:\\Tovel\\1:a.wav"},  // no drive letter
                    ResolveCase{"", "a.wav", "a.wav"},  // no folder known: not anchored at a root
                    ResolveCase{"C:\\Tovel", "", "C:\\Tovel\\"}));
#else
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
#endif

TEST(ProgramFolderTest, IsTheFolderOfThisExecutable) {
    const fs::path folder = ProgramFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::is_regular_file(folder / test::kTestProgramName)) << Utf8FromPath(folder);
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
    env_ = {{kSettingsHomeVariable, kSomeHome}, {"HOME", "/home/u"}};
    EXPECT_EQ(PathFor(dir_.Path()), dir_ / "Tollivant.ini");
    EXPECT_TRUE(test::FolderEntries(dir_.Path()).empty());  // nothing left of finding out
}

TEST_F(SettingsFilePathTest, OtherwiseTheUsersSettingsHome) {
    test::WriteFile(dir_ / "plain", "");
    const fs::path readOnly = dir_ / "plain" / "bin";  // cannot be written, whoever runs this
    env_ = {{kSettingsHomeVariable, kSomeHome}, {"HOME", "/home/u"}};
    const fs::path inHome = fs::path(kSomeHome) / "canasta-tovel" / "Tollivant.ini";
    EXPECT_EQ(PathFor(readOnly), inHome);
    EXPECT_EQ(PathFor(dir_ / "missing"), inHome);
    EXPECT_EQ(PathFor(""), inHome);  // executable's path unknown
    EXPECT_EQ(test::FolderEntries(dir_.Path()), std::vector<std::string>{"plain"});
}

// A per-user install can be written by its user like an unpacked copy; the
// installer's marker beside the programs is what tells them apart.
TEST_F(SettingsFilePathTest, InstalledCopyUsesTheSettingsHomeThoughItsFolderIsWritable) {
    test::WriteFile(dir_ / kInstalledMarkerName, "");
    env_ = {{kSettingsHomeVariable, kSomeHome}, {"HOME", "/home/u"}};
    EXPECT_EQ(PathFor(dir_.Path()), fs::path(kSomeHome) / "canasta-tovel" / "Tollivant.ini");
    // With no home named, the program folder is all there is, marker or not.
    env_ = {};
    EXPECT_EQ(PathFor(dir_.Path()), dir_ / "Tollivant.ini");
    EXPECT_EQ(test::FolderEntries(dir_.Path()), std::vector<std::string>{kInstalledMarkerName});
}

#ifdef _WIN32
TEST_F(SettingsFilePathTest, AppDataCountsOnlyWhenAbsolute) {
    const fs::path readOnly = dir_ / "missing";
    for (const char* notAbsolute : {"", "AppData\\Roaming", "\\Users\\u\\AppData", "C:Users", "/home/u/.config"}) {
        env_ = {{"APPDATA", notAbsolute}, {"XDG_CONFIG_HOME", "C:\\xdg"}, {"HOME", "C:\\Users\\u"}};
        EXPECT_EQ(PathFor(readOnly), readOnly / "Tollivant.ini") << notAbsolute;
    }
    env_ = {{"APPDATA", "\\\\server\\profiles\\u"}};
    EXPECT_EQ(PathFor(readOnly), fs::path("\\\\server\\profiles\\u\\canasta-tovel\\Tollivant.ini"));
}
#else
TEST_F(SettingsFilePathTest, XdgConfigHomeThenHomeConfig) {
    test::WriteFile(dir_ / "plain", "");
    const fs::path readOnly = dir_ / "plain" / "bin";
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
#endif

TEST_F(SettingsFilePathTest, RelativeProgramFolderIsNotTrusted) {
    // A relative folder would move with the working directory.
    env_ = {{kSettingsHomeVariable, kSomeHome}};
    EXPECT_EQ(PathFor("."), fs::path(kSomeHome) / "canasta-tovel" / "Tollivant.ini");
}

// The folder names reach the file system as the user wrote them, not as a
// code page would garble them.
TEST_F(SettingsFilePathTest, NonAsciiFoldersFromTheProgramAndTheEnvironment) {
    const std::string name = "Ren\xC3\xA9" "e \xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE5\x90\x8D";  // Renée Папка 名
    const fs::path program = dir_.Path() / PathFromUtf8(name);
    fs::create_directory(program);
    env_ = {{kSettingsHomeVariable, kSomeHome}};
    EXPECT_EQ(PathFor(program), program / "Tollivant.ini");
    EXPECT_TRUE(test::FolderEntries(program).empty());

    env_ = {{kSettingsHomeVariable, Utf8FromPath(program)}};
    EXPECT_EQ(PathFor(dir_ / "missing"), program / "canasta-tovel" / "Tollivant.ini");
}

TEST(SettingsFilePathOfProgramTest, IsBesideThisExecutableOrInTheSettingsHome) {
    const fs::path file = SettingsFilePath();
    EXPECT_EQ(file.filename(), "Tollivant.ini");
    EXPECT_TRUE(file.parent_path() == ProgramFolder() || file.parent_path().filename() == "canasta-tovel")
        << Utf8FromPath(file);
}

}  // namespace
}  // namespace tovel::settings
