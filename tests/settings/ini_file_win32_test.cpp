// The Windows side of the INI file: pipes and devices, files locked by
// another program, the read-only and hidden attributes.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/ini_file.h"
#include "settings/random_tag.h"
#include "settings/unique_handle.h"
#include "settings/utf8_path.h"
#include "temp_dir.h"

namespace tovel::settings::ini {
namespace {

namespace fs = std::filesystem;
using test::FolderEntries;
using test::ReadFile;
using test::WriteFile;

DWORD Attributes(const fs::path& file) { return ::GetFileAttributesW(file.c_str()); }

// Through a handle: Wine keeps the hidden attribute set this way, not
// always when it is set by name.
bool AddAttributes(const fs::path& file, DWORD attributes) {
    const UniqueHandle handle(::CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
    FILE_BASIC_INFO info{};
    if (!handle || !::GetFileInformationByHandleEx(handle.Get(), FileBasicInfo, &info, sizeof info)) return false;
    info.FileAttributes |= attributes;
    return ::SetFileInformationByHandle(handle.Get(), FileBasicInfo, &info, sizeof info) != 0;
}

class WindowsIniFileTest : public testing::Test {
protected:
    test::TempDir dir_;
    fs::path file_ = dir_ / "Tollivant.ini";
};

TEST_F(WindowsIniFileTest, PipeAndDeviceAreUnreadableWithoutBlocking) {
    // The server never writes: a read from this pipe would wait for ever.
    const fs::path pipe = PathFromUtf8("\\\\.\\pipe\\tovel-settings-" + RandomTag());
    const UniqueHandle server(
        ::CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 2, 0, 0, 0, nullptr));
    ASSERT_TRUE(server);
    EXPECT_EQ(ReadIniFile(pipe).status, FileStatus::Unreadable);

    const fs::path device = PathFromUtf8("\\\\.\\NUL");
    EXPECT_EQ(ReadIniFile(device).status, FileStatus::Unreadable);
    EXPECT_FALSE(ReplaceFileAtomically(device, "new"));
}

TEST_F(WindowsIniFileTest, FileLockedByAnotherProgramIsUnreadableAndKept) {
    WriteFile(file_, "[A]\nk=1\n");
    {
        const UniqueHandle lock(
            ::CreateFileW(file_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(lock);
        // Missing would let a save start from nothing and drop the file's
        // other keys once the lock is gone.
        EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Unreadable);
        EXPECT_FALSE(ReplaceFileAtomically(file_, "new"));
    }
    EXPECT_EQ(ReadFile(file_), "[A]\nk=1\n");
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"Tollivant.ini"});
}

TEST_F(WindowsIniFileTest, ReadOnlyFileIsReadButNotReplaced) {
    WriteFile(file_, "old");
    ASSERT_TRUE(::SetFileAttributesW(file_.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(Attributes(file_) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(ReadIniFile(file_).status, FileStatus::Read);
    EXPECT_FALSE(ReplaceFileAtomically(file_, "new"));
    EXPECT_EQ(ReadFile(file_), "old");
    EXPECT_TRUE(Attributes(file_) & FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(FolderEntries(dir_.Path()), std::vector<std::string>{"Tollivant.ini"});
}

TEST_F(WindowsIniFileTest, ReplaceKeepsTheHiddenAttributeAndAddsItToNoOtherFile) {
    WriteFile(file_, "old");
    ASSERT_TRUE(AddAttributes(file_, FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(Attributes(file_) & FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(ReplaceFileAtomically(file_, "new"));
    EXPECT_EQ(ReadFile(file_), "new");
    EXPECT_TRUE(Attributes(file_) & FILE_ATTRIBUTE_HIDDEN);

    const fs::path plain = dir_ / "plain.ini";
    WriteFile(plain, "old");
    ASSERT_TRUE(ReplaceFileAtomically(plain, "new"));
    EXPECT_FALSE(Attributes(plain) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(FolderEntries(dir_.Path()), (std::vector<std::string>{"Tollivant.ini", "plain.ini"}));
}

}  // namespace
}  // namespace tovel::settings::ini
