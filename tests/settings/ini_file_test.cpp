#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
    EXPECT_EQ(ReadIniFile(dir_ / "plain" / "Tollivant.ini").status, FileStatus::Missing);
}

TEST_F(IniFileTest, SizeLimitIsInclusive) {
    WriteFile(file_, std::string(kMaxIniFileBytes, 'x'));
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Read);
    WriteFile(file_, std::string(kMaxIniFileBytes + 1, 'x'));
    const FileContents contents = ReadIniFile(file_);
    EXPECT_EQ(contents.status, FileStatus::Unreadable);
    EXPECT_TRUE(contents.bytes.empty());
}

TEST_F(IniFileTest, WhatIsNoTextFileIsUnreadable) {
    fs::create_directory(file_);
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
    fs::remove(file_);
    // A FIFO would block a plain open until someone writes to it.
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
    fs::remove(file_);
    WriteFile(file_, "\xFF\xFE[\0A\0]\0"s);  // UTF-16: its text is not ours to rewrite
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
}

TEST_F(IniFileTest, FileWithoutReadAccessIsUnreadable) {
    if (test::RunningAsRoot()) GTEST_SKIP() << "root reads any file";
    WriteFile(file_, "[A]\n");
    fs::permissions(file_, fs::perms::owner_write);
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
}

TEST_F(IniFileTest, ReplaceCreatesOrReplacesAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(ReplaceFileAtomically(file_, "first\n"));
    EXPECT_EQ(ReadFile(file_), "first\n");
    ASSERT_TRUE(ReplaceFileAtomically(file_, "second\0"s));
    EXPECT_EQ(ReadFile(file_), "second\0"s);
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"Tollivant.ini"});
}

TEST_F(IniFileTest, ReplaceKeepsPermissions) {
    WriteFile(file_, "old");
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ReplaceFileAtomically(file_, "new"));
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(IniFileTest, ReplaceWritesThroughSymbolicLink) {
    fs::create_directory(dir_ / "real");
    WriteFile(dir_ / "real" / "target.ini", "old");
    fs::create_symlink(dir_ / "real" / "target.ini", file_);
    ASSERT_TRUE(ReplaceFileAtomically(file_, "new"));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(ReadFile(dir_ / "real" / "target.ini"), "new");
    EXPECT_EQ(FolderEntries(dir_ / "real"), std::vector<std::string>{"target.ini"});
}

TEST_F(IniFileTest, FailedReplaceChangesNothing) {
    WriteFile(dir_ / "plain", "plain");
    EXPECT_FALSE(ReplaceFileAtomically(dir_ / "plain" / "Tollivant.ini", "new"));
    EXPECT_EQ(ReadFile(dir_ / "plain"), "plain");

    fs::create_directory(file_);
    EXPECT_FALSE(ReplaceFileAtomically(file_, "new"));
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_EQ(FolderEntries(dir_.Path()), (std::vector<std::string>{"Tollivant.ini", "plain"}));
}

TEST_F(IniFileTest, WriteProtectedFileOrFolderIsNotReplaced) {
    if (test::RunningAsRoot()) GTEST_SKIP() << "root writes anywhere";
    WriteFile(file_, "old");
    fs::permissions(file_, fs::perms::owner_read);
    EXPECT_FALSE(ReplaceFileAtomically(file_, "new"));
    EXPECT_EQ(ReadFile(file_), "old");

    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(ReplaceFileAtomically(file_, "new"));
    EXPECT_EQ(ReadFile(file_), "old");
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"Tollivant.ini"});
}

}  // namespace
}  // namespace tovel::settings::ini
