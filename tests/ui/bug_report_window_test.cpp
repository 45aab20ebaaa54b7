/*
 * Tests BugReportWindow, which writes a BugReportContents into a folder named by a function under
 * a given root, then reports the outcome and offers to open the folder or copy its path. Tests
 * pass a fixed name function and an opener that only records folders, so nothing depends on the
 * clock or the desktop. Save returns a result with an ok flag; ResultText and FolderText show what
 * the window says afterwards.
 */
#include "ui/bug_report_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <vector>

namespace tovel::ui {
namespace {

namespace fs = std::filesystem;

// Each field gets a small non-empty value, enough for a save to have something to write.
BugReportContents Contents() {
    BugReportContents c;
    c.readingJson = "{}";
    c.decisionText = "actions:";
    c.settingsIni = "[GAME]";
    c.version = "0.1";
    return c;
}

TEST(BugReportWindow, IsTitledAndOpenOnlyWhileShown) {
    // This root is never written to, because the test never saves.
    BugReportWindow window(Contents(), "/nowhere");
    EXPECT_EQ(window.windowTitle(), "Send Bug Report");
    EXPECT_FALSE(window.IsOpen());
    window.show();
    EXPECT_TRUE(window.IsOpen());
    // reject hides the window, and IsOpen follows visibility.
    window.reject();
    EXPECT_FALSE(window.IsOpen());
}

TEST(BugReportWindow, SaveButtonWritesTheFolderAndSaysWhere) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const fs::path root = fs::path(temp.path().toStdString()) / "reports";
    // A fixed folder name makes the saved path known in advance.
    BugReportWindow window(Contents(), root, nullptr, [] { return std::string("20260101-000000"); });
    window.show();
    QTest::mouseClick(window.SaveButton(), Qt::LeftButton);
    const fs::path folder = root / "20260101-000000";
    // The reading file is written inside the named folder, which Save creates together with the
    // missing root.
    EXPECT_TRUE(fs::exists(folder / kReadingFile));
    EXPECT_TRUE(window.ResultText().contains(QString::fromStdString(folder.string())));
    EXPECT_TRUE(window.ResultText().startsWith("Report saved in"));
}

TEST(BugReportWindow, SavedFolderIsShownWholeAndCanBeOpenedOrCopied) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // A long name with nothing to wrap at: the window must still show it.
    const fs::path root = fs::path(temp.path().toStdString()) / "a-rather-long-folder-name-for-reports" / "reports";
    std::vector<fs::path> opened;
    bool openerWorks = true;
    BugReportWindow window(
        Contents(), root, nullptr, [] { return std::string("20260101-000000"); },
        [&](const fs::path& folder) {
            opened.push_back(folder);
            return openerWorks;
        });
    window.show();
    // Both buttons stay disabled until a save succeeds.
    EXPECT_FALSE(window.OpenFolderButton()->isEnabled());
    EXPECT_FALSE(window.CopyPathButton()->isEnabled());

    ASSERT_TRUE(window.Save().ok);
    const fs::path folder = root / "20260101-000000";
    EXPECT_EQ(window.FolderText(), QString::fromStdString(folder.string()));
    const QLineEdit* field = window.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // The field must be at least as wide as the whole path in its own font, so nothing of it is
    // clipped.
    EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()))
        << "the path is clipped in a field of " << field->width() << " pixels";

    QTest::mouseClick(window.OpenFolderButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], folder);
    // From here the opener reports failure, and the window must then suggest copying the path.
    openerWorks = false;
    QTest::mouseClick(window.OpenFolderButton(), Qt::LeftButton);
    EXPECT_TRUE(window.ResultText().contains("Copy the path")) << window.ResultText().toStdString();

    QTest::mouseClick(window.CopyPathButton(), Qt::LeftButton);
    // Copy puts the folder path, not the result text, on the clipboard.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(folder.string()));
}

// Opened over the main window at the screen's right edge, the window grows
// for the path: it must stay on the screen, path and all.
TEST(BugReportWindow, GrownForThePathItStaysOnTheScreen) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const fs::path root = fs::path(temp.path().toStdString()) / "a-rather-long-folder-name-for-reports" / "reports";
    BugReportWindow window(Contents(), root, nullptr, [] { return std::string("20260101-000000"); });
    window.show();
    const QRect free = window.screen()->availableGeometry();
    // Puts the frame's right edge on the screen's last column: with right 1919 and a frame width
    // of 600, x is 1320 and the frame covers 1320 to 1919.
    window.move(free.right() - window.frameGeometry().width() + 1, free.top() + 10);
    ASSERT_TRUE(window.Save().ok);
    EXPECT_TRUE(free.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().width() << " on a screen to " << free.right();
}

TEST(BugReportWindow, FailedSaveIsShownAsAFailure) {
    // An empty root path makes Save fail.
    BugReportWindow window(Contents(), fs::path{});
    const auto result = window.Save();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(window.ResultText().startsWith("The report could not be saved"));
    EXPECT_FALSE(window.ResultText().contains("saved in"));
    // After a failure no folder is shown and the open button stays disabled.
    EXPECT_FALSE(window.OpenFolderButton()->isEnabled());
    EXPECT_TRUE(window.FolderText().isEmpty());
}

}  // namespace
}  // namespace tovel::ui
