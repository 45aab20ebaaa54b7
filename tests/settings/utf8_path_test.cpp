#include "settings/utf8_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "temp_dir.h"

namespace tovel::settings {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    std::string utf8;
    std::wstring utf16;  // what the name is to Win32
};

// Latin, Cyrillic, CJK and a character beyond the basic plane (a
// surrogate pair in UTF-16): none of them fits one ANSI code page.
const std::vector<NameCase> kNames{
    {"Tollivant.ini", L"Tollivant.ini"},
    {"Ren\xC3\xA9" "e", L"Ren\u00E9e"},
    {"\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0", L"\u041F\u0430\u043F\u043A\u0430"},
    {"\xE5\x90\x8D\xE5\x89\x8D", L"\u540D\u524D"},
    {"\xF0\x9F\x83\x8F joker", L"\U0001F0CF joker"},
};

TEST(Utf8PathTest, NamesMakeTheRoundTripAndReachTheSystemAsTheyAre) {
    for (const NameCase& name : kNames) {
        const fs::path path = PathFromUtf8(name.utf8);
        EXPECT_EQ(Utf8FromPath(path), name.utf8);
#ifdef _WIN32
        EXPECT_EQ(path.native(), name.utf16) << name.utf8;
#else
        EXPECT_EQ(path.native(), name.utf8);  // bytes, as the file system has them
#endif
    }
}

TEST(Utf8PathTest, BytesThatAreNoUtf8) {
    const std::string bytes = "a\xFF" "b\xC3";
#ifdef _WIN32
    // Replaced, not thrown over and not cut short.
    EXPECT_EQ(PathFromUtf8(bytes).native(), L"a\uFFFDb\uFFFD");
    EXPECT_EQ(Utf8FromPath(fs::path(std::wstring{L'x', wchar_t(0xD800)})), "x\xEF\xBF\xBD");
#else
    EXPECT_EQ(Utf8FromPath(PathFromUtf8(bytes)), bytes);  // a Linux name may be any bytes
#endif
}

TEST(Utf8PathTest, SettingsLiveInANonAsciiFolder) {
    const test::TempDir dir;
    for (const NameCase& name : kNames) {
        const fs::path folder = dir.Path() / PathFromUtf8(name.utf8);
        Settings s;
        s.soundFile = name.utf8 + ".wav";
        ASSERT_TRUE(SaveSettings(folder / "Tollivant.ini", s)) << name.utf8;  // creates the folder
        EXPECT_EQ(LoadSettings(folder / "Tollivant.ini"), s) << name.utf8;
        EXPECT_EQ(test::FolderEntries(folder), std::vector<std::string>{"Tollivant.ini"});
    }
    std::vector<std::string> expected;
    for (const NameCase& name : kNames) expected.push_back(name.utf8);
    std::ranges::sort(expected);
    EXPECT_EQ(test::FolderEntries(dir.Path()), expected);
}

}  // namespace
}  // namespace tovel::settings
