/*
 * Tests the bug-report writer and its helpers. WriteBugReport makes a folder named by a stamp
 * under a root and writes the capture as PNG plus reading, decision, settings and version files.
 * It returns ok, the folder and an error text. ReportsRoot picks the root from environment values
 * supplied through a lookup function. DecisionText turns an action list and two points into
 * readable lines, and ReportStamp formats a UTC time. The fixture aims every write at a "reports"
 * folder inside a temporary directory, and Slurp and Names read the results back.
 */
#include "ui_rules/bug_report.h"

#include <gtest/gtest.h>

#include "settings/temp_dir.h"
#include "settings/utf8_path.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/png_file.h"

namespace tovel::ui {
namespace {

namespace fs = std::filesystem;

// Binary mode reads the bytes exactly as written, line endings included, so text parts compare
// byte for byte.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Only file names are kept, in a sorted set, so folder listings compare regardless of iteration
// order.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

BugReportContents SampleContents() {
    BugReportContents c;
    c.capture.width = 3;
    c.capture.height = 2;
    // Six pixels fill the 3 by 2 capture row by row, each with a zero top byte.
    c.capture.pixels = {0x00FF0000, 0x0000FF00, 0x000000FF, 0x00FFFFFF, 0x00000000, 0x00123456};
    c.readingJson = "{\"screen\": 3}";
    c.decisionText = "actions: 11\nclick: (-1, -1)\n";
    c.settingsIni = "[GAME]\nnaturalcanasta=0\n";
    c.version = "0.1";
    return c;
}

class BugReportFolder : public ::testing::Test {
protected:
    // Root is never created here; the first test shows WriteBugReport creating it, since the
    // temporary directory then holds only "reports".
    fs::path Root() const { return temp_.Path() / "reports"; }
    settings::test::TempDir temp_;
};

TEST_F(BugReportFolder, WritesEveryPartInsideANewFolder) {
    const auto contents = SampleContents();
    const auto result = WriteBugReport(Root(), "20261213-025000", contents);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.folder, Root() / "20261213-025000");
    // Nothing is left beside the report: the root holds only the new folder, and the temporary
    // directory holds only the root.
    EXPECT_EQ(Names(Root()), std::set<std::string>{"20261213-025000"});
    EXPECT_EQ(Names(temp_.Path()), std::set<std::string>{"reports"});
    EXPECT_EQ(Names(result.folder),
              (std::set<std::string>{kCaptureFile, kReadingFile, kDecisionFile, kSettingsFile, kVersionFile}));
    EXPECT_EQ(Slurp(result.folder / kReadingFile), contents.readingJson);
    EXPECT_EQ(Slurp(result.folder / kDecisionFile), contents.decisionText);
    EXPECT_EQ(Slurp(result.folder / kSettingsFile), contents.settingsIni);
    // Only the version file gains a trailing newline; the reading, decision and settings texts are
    // written exactly as given.
    EXPECT_EQ(Slurp(result.folder / kVersionFile), "0.1\n");
    platform::Bitmap back;
    ASSERT_TRUE(platform::ReadPngFile((result.folder / kCaptureFile).string(), back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(back.At(x, y) & 0xFFFFFF, contents.capture.At(x, y)) << x << "," << y;
}

TEST_F(BugReportFolder, MissingCaptureIsSaidInsteadOfAPicture) {
    auto contents = SampleContents();
    // An empty capture writes kNoCaptureFile in place of the picture, and the other parts are
    // still written.
    contents.capture = {};
    const auto result = WriteBugReport(Root(), "s", contents);
    ASSERT_TRUE(result.ok) << result.error;
    const auto names = Names(result.folder);
    EXPECT_FALSE(names.contains(kCaptureFile));
    EXPECT_TRUE(names.contains(kNoCaptureFile));
    EXPECT_TRUE(names.contains(kReadingFile));
}

TEST_F(BugReportFolder, SameStampNeverOverwritesAnEarlierReport) {
    auto first = SampleContents();
    auto second = SampleContents();
    second.decisionText = "second";
    const auto a = WriteBugReport(Root(), "stamp", first);
    const auto b = WriteBugReport(Root(), "stamp", second);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_NE(a.folder, b.folder);
    // A repeated stamp gets "-2" appended instead of reusing the first folder, so each report
    // keeps its own decision text.
    EXPECT_EQ(b.folder, Root() / "stamp-2");
    EXPECT_EQ(Slurp(a.folder / kDecisionFile), first.decisionText);
    EXPECT_EQ(Slurp(b.folder / kDecisionFile), "second");
}

TEST_F(BugReportFolder, FailuresAreReportedAsFailures) {
    // A plain file where the reports folder should be: nothing can be created.
    const fs::path blocked = temp_.Path() / "blocked";
    // This regular file stands where a folder would be needed, so neither "blocked" nor anything
    // beneath it can be created as a folder.
    std::ofstream(blocked) << "x";
    const struct {
        const char* what;
        fs::path root;
        std::string stamp;
    } cases[] = {
        {"root is a file", blocked, "s"},
        {"root under a file", blocked / "reports", "s"},
        {"no data folder", fs::path{}, "s"},
        {"relative root", fs::path{"reports"}, "s"},
        {"stamp escapes the root", Root(), "../outside"},
        {"stamp is the parent", Root(), ".."},
        {"empty stamp", Root(), ""},
    };
    // Each case must fail with a non-empty error: the root is a file, lies under a file, is empty
    // or is relative, or the stamp is empty or climbs out with "..".
    for (const auto& c : cases) {
        const auto result = WriteBugReport(c.root, c.stamp, SampleContents());
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
    }
    // The "../outside" stamp must not have created a folder beside the reports root.
    EXPECT_FALSE(fs::exists(temp_.Path() / "outside"));
}

TEST_F(BugReportFolder, PictureThatCannotBeWrittenFailsTheReport) {
    auto contents = SampleContents();
    // With one pixel left but a 3 by 2 size, writing the PNG fails, and the error names
    // kCaptureFile.
    contents.capture.pixels.resize(1);  // fewer pixels than its size says
    const auto result = WriteBugReport(Root(), "s", contents);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(kCaptureFile), std::string::npos) << result.error;
}

#ifndef _WIN32
// Windows folders have no write bit to take away.
TEST_F(BugReportFolder, UnwritableFolderIsAFailure) {
    // Root can write into a folder without the write bit, so the expected failure would not
    // happen.
    if (settings::test::RunningAsRoot()) GTEST_SKIP() << "root writes into read-only folders";
    fs::create_directories(Root());
    fs::permissions(Root(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = WriteBugReport(Root(), "s", SampleContents());
    // Write permission comes back straight after the call, before any check, so the temporary
    // directory can still be emptied afterwards.
    fs::permissions(Root(), fs::perms::owner_all);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}
#endif

// On Windows the root comes from LOCALAPPDATA only when it is absolute, and APPDATA and
// XDG_DATA_HOME are ignored. Elsewhere an absolute XDG_DATA_HOME wins. An empty or relative
// XDG_DATA_HOME falls back to HOME/.local/share, and a relative HOME or no variables give an empty
// path.
TEST(BugReportRoot, FollowsThePlatformsDataFolderRules) {
    using Env = std::map<std::string, std::string>;
    const struct {
        Env env;
        std::string expected;
    } cases[] = {
#ifdef _WIN32
        {{{"LOCALAPPDATA", "C:\\Users\\u\\AppData\\Local"}, {"APPDATA", "C:\\Roaming"}},
         "C:\\Users\\u\\AppData\\Local\\canasta-tovel\\reports"},
        {{{"LOCALAPPDATA", "Local"}}, ""},
        {{{"LOCALAPPDATA", ""}}, ""},
        {{{"XDG_DATA_HOME", "C:\\data"}}, ""},
#else
        {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/canasta-tovel/reports"},
        {{{"HOME", "/home/u"}}, "/home/u/.local/share/canasta-tovel/reports"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/canasta-tovel/reports"},
        {{{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}}, "/home/u/.local/share/canasta-tovel/reports"},
        {{{"HOME", "rel"}}, ""},
#endif
        {{}, ""},
    };
    for (const auto& c : cases) {
        // A name missing from the case's map yields nullopt, an unset variable, which differs from
        // a variable set to "".
        const auto root = ReportsRoot([&](const std::string& name) -> std::optional<std::string> {
            const auto it = c.env.find(name);
            if (it == c.env.end()) return std::nullopt;
            return it->second;
        });
        EXPECT_EQ(settings::Utf8FromPath(root), c.expected);
    }
}

TEST(BugReportDecision, SaysTheMoveInWordsBesideTheActionsAndBothPoints) {
    // ActionList(3) holds the single action 3, so after the push two reads "3 16", as the last
    // case's text shows.
    engine::ActionList two(3);
    two.push_back(engine::kClickPointAction);
    const struct {
        engine::ActionList actions;
        Point click, shift;
        const char* text;
    } cases[] = {
        {engine::ActionList{}, kNoPoint, kNoPoint,
         "move: none, nothing to do on this reading\nactions: none\n"
         "click point: (-1, -1), not used\nshift click point: (-1, -1), not used\n"},
        {engine::ActionList(11), kNoPoint, kNoPoint,
         "move: draw from the stock (slot 11)\nactions: 11\n"
         "click point: (-1, -1), not used\nshift click point: (-1, -1), not used\n"},
        {engine::ActionList(engine::kClickPointAction), Point{7, 9}, kNoPoint,
         "move: click the card at (7, 9)\nactions: 16\n"
         "click point: (7, 9)\nshift click point: (-1, -1), not used\n"},
        {two, Point{120, 340}, Point{120, 340},
         "move: press element 3, then click the card at (120, 340), then Shift-click the card at (120, 340)\n"
         "actions: 3 16\nclick point: (120, 340)\nshift click point: (120, 340)\n"},
    };
    // Each text gives the move in words, then the raw action codes, then both points, with "not
    // used" beside kNoPoint, which prints as (-1, -1).
    for (const auto& c : cases) EXPECT_EQ(DecisionText(c.actions, c.click, c.shift), c.text);
}

TEST(BugReportStamp, IsUtcDateAndTime) {
    const auto when = std::chrono::sys_days{std::chrono::year{2026} / 12 / 3} + std::chrono::hours{4} +
                      std::chrono::minutes{5} + std::chrono::seconds{6};
    // The stamp is the UTC date as eight digits, a dash, then hours, minutes and seconds as six
    // zero-padded digits.
    EXPECT_EQ(ReportStamp(when), "20261203-040506");
}

}  // namespace
}  // namespace tovel::ui
