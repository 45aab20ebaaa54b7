// The POSIX side of the INI file: FIFOs, permission bits, symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/ini_file.h"
#include "temp_dir.h"

namespace tovel::settings::ini {
namespace {

namespace fs = std::filesystem;
using test::FolderEntries;
using test::ReadFile;
using test::WriteFile;

class PosixIniFileTest : public testing::Test {
protected:
    test::TempDir dir_;
    fs::path file_ = dir_ / "Tollivant.ini";
};

// The read must report Unreadable instead of waiting. The replace must also fail and leave the
// FIFO in place.
TEST_F(PosixIniFileTest, FifoIsUnreadableWithoutBlocking) {
    // A FIFO would block a plain open until someone writes to it.
    ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
    EXPECT_FALSE(ReplaceFileAtomically(file_, "new"));
    EXPECT_EQ(fs::status(file_).type(), fs::file_type::fifo);
}

// A write-only file cannot be opened for reading.
TEST_F(PosixIniFileTest, FileWithoutReadAccessIsUnreadable) {
    if (test::RunningAsRoot()) GTEST_SKIP() << "root reads any file";
    WriteFile(file_, "[A]\n");
    fs::permissions(file_, fs::perms::owner_write);
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
}

// The replacement keeps the old file's owner read/write and group read bits.
TEST_F(PosixIniFileTest, ReplaceKeepsPermissions) {
    WriteFile(file_, "old");
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ReplaceFileAtomically(file_, "new"));
    EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The link itself stays, and the target is rewritten. No extra file is left beside the target.
TEST_F(PosixIniFileTest, ReplaceWritesThroughSymbolicLink) {
    fs::create_directory(dir_ / "real");
    WriteFile(dir_ / "real" / "target.ini", "old");
    fs::create_symlink(dir_ / "real" / "target.ini", file_);
    ASSERT_TRUE(ReplaceFileAtomically(file_, "new"));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(ReadFile(dir_ / "real" / "target.ini"), "new");
    EXPECT_EQ(FolderEntries(dir_ / "real"), std::vector<std::string>{"target.ini"});
}

// First the file is read-only; then the file is writable but its folder is not. Both replaces
// fail, and the second leaves no other file in the folder.
TEST_F(PosixIniFileTest, WriteProtectedFileOrFolderIsNotReplaced) {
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
