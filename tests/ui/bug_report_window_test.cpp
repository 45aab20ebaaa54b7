#include "ui/bug_report_window.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

namespace tovel::ui {
namespace {

namespace fs = std::filesystem;

BugReportContents Contents() {
    BugReportContents c;
    c.readingJson = "{}";
    c.decisionText = "actions:";
    c.settingsIni = "[GAME]";
    c.version = "0.1";
    return c;
}

TEST(BugReportWindow, IsTitledAndOpenOnlyWhileShown) {
    BugReportWindow window(Contents(), "/nowhere");
    EXPECT_EQ(window.windowTitle(), "Send Bug Report");
    EXPECT_FALSE(window.IsOpen());
    window.show();
    EXPECT_TRUE(window.IsOpen());
    window.reject();
    EXPECT_FALSE(window.IsOpen());
}

TEST(BugReportWindow, SaveButtonWritesTheFolderAndSaysWhere) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const fs::path root = fs::path(temp.path().toStdString()) / "reports";
    BugReportWindow window(Contents(), root, nullptr, [] { return std::string("20260101-000000"); });
    window.show();
    QTest::mouseClick(window.SaveButton(), Qt::LeftButton);
    const fs::path folder = root / "20260101-000000";
    EXPECT_TRUE(fs::exists(folder / kReadingFile));
    EXPECT_TRUE(window.ResultText().contains(QString::fromStdString(folder.string())));
    EXPECT_TRUE(window.ResultText().startsWith("Report saved in"));
}

TEST(BugReportWindow, FailedSaveIsShownAsAFailure) {
    BugReportWindow window(Contents(), fs::path{});
    const auto result = window.Save();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(window.ResultText().startsWith("The report could not be saved"));
    EXPECT_FALSE(window.ResultText().contains("saved in"));
}

}  // namespace
}  // namespace tovel::ui
