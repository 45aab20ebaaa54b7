/*
 * Tests CConfig reading and writing an INI file in a fresh temporary folder. The tests cover
 * fallbacks, quote and blank handling, text length cuts, folder creation, and merging with edits
 * made by others. They also cover all-or-nothing batch writes and the file size limit. Each test
 * writes the file it needs and then constructs CConfig on it.
 */
#include "settings/config.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "settings/ini_file.h"
#include "settings/ini_text.h"
#include "temp_dir.h"

namespace tovel::settings {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

class ConfigTest : public testing::Test {
protected:
    test::TempDir dir_;
    // Each test gets its own folder; the file does not exist until a test writes it.
    fs::path file_ = dir_ / "Tollivant.ini";
};

// Only a missing key or a value that is empty after trimming and unquoting gives the fallback.
// "abc" gives 0, and section and key names match regardless of case.
TEST_F(ConfigTest, ReadIntGivesFallbackOnlyForMissingKeyOrEmptyValue) {
    WriteFile(file_, "[S]\nempty=\nblank=   \nquotedEmpty=\"\"\nword=abc\nquoted=\"5\"\nnum= -12 \n");
    const CConfig config(file_);
    EXPECT_EQ(config.ReadInt("S", "missing", 9), 9);
    EXPECT_EQ(config.ReadInt("Other", "num", 9), 9);
    EXPECT_EQ(config.ReadInt("S", "empty", 9), 9);
    EXPECT_EQ(config.ReadInt("S", "blank", 9), 9);
    EXPECT_EQ(config.ReadInt("S", "quotedEmpty", 9), 9);
    EXPECT_EQ(config.ReadInt("S", "word", 9), 0);
    EXPECT_EQ(config.ReadInt("S", "quoted", 9), 5);
    EXPECT_EQ(config.ReadInt("s", "NUM", 9), -12);
}

// An empty value is returned as empty text. Outer blanks are trimmed and one quote pair is
// removed, keeping the blanks inside it.
TEST_F(ConfigTest, ReadTextGivesFallbackOnlyForMissingKey) {
    WriteFile(file_, "[S]\nempty=\ntext= \" a b \" \n");
    const CConfig config(file_);
    EXPECT_EQ(config.ReadText("S", "missing", "def"), "def");
    EXPECT_EQ(config.ReadText("S", "empty", "def"), "");
    EXPECT_EQ(config.ReadText("S", "text", "def"), " a b ");
}

TEST_F(ConfigTest, ReadTextIsCutToLongestText) {
    WriteFile(file_, "[S]\nlong=" + std::string(ini::kMaxTextLength + 100, 'x') + "\n");
    EXPECT_EQ(CConfig(file_).ReadText("S", "long", ""), std::string(ini::kMaxTextLength, 'x'));
}

TEST_F(ConfigTest, NoFileReadsFallbacksAndFirstWriteCreatesFileAndFolders) {
    const fs::path nested = dir_ / "a" / "b" / "Tollivant.ini";
    CConfig config(nested);
    EXPECT_EQ(config.ReadInt("S", "k", 4), 4);
    ASSERT_TRUE(config.WriteInt("S", "k", -7));
    EXPECT_EQ(ReadFile(nested), "[S]\nk=-7\n");
    EXPECT_EQ(config.ReadInt("S", "k", 4), -7);  // the object sees its own write
}

// The config exists before the file does. The write still keeps the other section, appending its
// own after a blank line.
TEST_F(ConfigTest, WriteKeepsWhatOthersWroteSinceConstruction) {
    CConfig config(file_);
    WriteFile(file_, "[Other]\nx=1\n");
    ASSERT_TRUE(config.WriteText("S", "k", "v"));
    EXPECT_EQ(ReadFile(file_), "[Other]\nx=1\n\n[S]\nk=v\n");
}

// The second entry's line break is refused, so neither entry reaches the file, and the object's
// own view still reads "old".
TEST_F(ConfigTest, WriteAllWritesAllOrNothing) {
    const std::string before = "[S]\na=old\n";
    WriteFile(file_, before);
    CConfig config(file_);
    const std::array entries{IniEntry{"S", "a", "new"}, IniEntry{"S", "b", "line\nbreak"}};
    EXPECT_FALSE(config.WriteAll(entries));
    EXPECT_EQ(ReadFile(file_), before);
    EXPECT_EQ(config.ReadText("S", "a", ""), "old");
}

// The file is one setting plus kMaxIniFileBytes of filler, so it is too big to read; even the
// present key gives the fallback.
TEST_F(ConfigTest, FileThatCannotBeReadWholeIsNeverReplaced) {
    // Settings followed by more than a reader accepts: the reads give
    // fallbacks, and a write must not replace the file with a short copy.
    const std::string big = "[S]\nk=1\n" + std::string(ini::kMaxIniFileBytes, ';');
    WriteFile(file_, big);
    CConfig config(file_);
    EXPECT_EQ(config.ReadInt("S", "k", 3), 3);
    EXPECT_FALSE(config.WriteInt("S", "k", 2));
    EXPECT_EQ(ReadFile(file_), big);
}

TEST_F(ConfigTest, WriteThatWouldGrowFileBeyondLimitIsRefused) {
    // The file is 5 + (kMaxIniFileBytes - 10) + 1 bytes, four short of the limit. "k=1\n" adds
    // exactly four and is accepted, while the longer value goes over.
    const std::string nearlyFull = "[S]\n;" + std::string(ini::kMaxIniFileBytes - 10, 'x') + "\n";
    WriteFile(file_, nearlyFull);
    CConfig config(file_);
    EXPECT_FALSE(config.WriteText("S", "k", "more than ten bytes"));
    EXPECT_EQ(ReadFile(file_), nearlyFull);
    EXPECT_TRUE(config.WriteText("S", "k", "1"));
}

}  // namespace
}  // namespace tovel::settings
