/*
 * Tests that ReadIniFile returns a file's exact bytes with a status of Read, Missing or
 * Unreadable, and that ReplaceFileAtomically writes new content in one step. Each test runs in a
 * fresh temporary folder from the fixture, where file_ names Tollivant.ini. Reads must keep NUL
 * and high bytes, allow exactly kMaxIniFileBytes, and reject folders and UTF-16 text. Replaces
 * must leave no temporary file behind and change nothing when they fail.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace tovel::settings::ini {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using test::FolderEntries;
using test::ReadFile;
using test::WriteFile;

class IniFileTest : public testing::Test {
protected:
    test::TempDir dir_;
    fs::path file_ = dir_ / "Tollivant.ini";
};

TEST_F(IniFileTest, ReadsWholeFileByteForByte) {
    // The s suffix keeps the embedded NUL and the bytes after it; a plain literal would end the
    // string at the NUL. The CR LF must also come back unconverted.
    const std::string bytes = "[A]\r\nk=1\0\xFF"s;
    WriteFile(file_, bytes);
    const FileContents contents = ReadIniFile(file_);
    EXPECT_EQ(contents.status, FileStatus::Read);
    EXPECT_EQ(contents.bytes, bytes);
}

TEST_F(IniFileTest, MissingFileOrFolderIsMissing) {
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Missing);
    EXPECT_EQ(ReadIniFile(dir_ / "no" / "such.ini").status, FileStatus::Missing);
    WriteFile(dir_ / "plain", "x");
    // A path that runs through a regular file as if it were a folder counts as Missing, not
    // Unreadable.
    EXPECT_EQ(ReadIniFile(dir_ / "plain" / "Tollivant.ini").status, FileStatus::Missing);
}

TEST_F(IniFileTest, SizeLimitIsInclusive) {
    WriteFile(file_, std::string(kMaxIniFileBytes, 'x'));
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Read);
    // One byte over the limit gives Unreadable with empty bytes, so no caller can act on a partial
    // read.
    WriteFile(file_, std::string(kMaxIniFileBytes + 1, 'x'));
    const FileContents contents = ReadIniFile(file_);
    EXPECT_EQ(contents.status, FileStatus::Unreadable);
    EXPECT_TRUE(contents.bytes.empty());
}

// FIFOs, pipes and devices: see the platforms' own tests.
TEST_F(IniFileTest, WhatIsNoTextFileIsUnreadable) {
    // A folder at the file's path exists but is not a text file, so it is Unreadable rather than
    // Missing.
    fs::create_directory(file_);
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
    fs::remove(file_);
    WriteFile(file_, "\xFF\xFE[\0A\0]\0"s);  // UTF-16: its text is not ours to rewrite
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
    // The same two marker bytes in the other order are rejected too.
    WriteFile(file_, "\xFE\xFF\0[\0A\0]"s);
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
}

TEST_F(IniFileTest, ReplaceCreatesOrReplacesAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(ReplaceFileAtomically(file_, "first\n"));
    EXPECT_EQ(ReadFile(file_), "first\n");
    ASSERT_TRUE(ReplaceFileAtomically(file_, "second\0"s));
    EXPECT_EQ(ReadFile(file_), "second\0"s);
    // The target must be the only entry, so a leftover temporary file from either write would fail
    // the test.
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"Tollivant.ini"});
}

TEST_F(IniFileTest, FailedReplaceChangesNothing) {
    WriteFile(dir_ / "plain", "plain");
    // The parent is a regular file, so nothing can be created under it, and the blocking file
    // keeps its content.
    EXPECT_FALSE(ReplaceFileAtomically(dir_ / "plain" / "Tollivant.ini", "new"));
    EXPECT_EQ(ReadFile(dir_ / "plain"), "plain");

    fs::create_directory(file_);
    // A folder at the target is neither replaced nor removed, and no stray entry is added beside
    // it.
    EXPECT_FALSE(ReplaceFileAtomically(file_, "new"));
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_EQ(FolderEntries(dir_.Path()), (std::vector<std::string>{"Tollivant.ini", "plain"}));
}

}  // namespace
}  // namespace tovel::settings::ini
