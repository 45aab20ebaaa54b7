#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "ui_rules/bug_report.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tovel::ui {

// The "Send Bug Report" window: says what a report holds and, on "Save
// report", writes it into a new folder under `reportsRoot` and shows that
// folder's path (or why saving failed), with buttons to open the folder
// and to copy its path. The contents are taken when the window is made; it
// never reads the screen itself.
class BugReportWindow : public QDialog {
    Q_OBJECT
public:
    using StampSource = std::function<std::string()>;
    // Shows a folder in the desktop's file manager; false when nothing could.
    using FolderOpener = std::function<bool(const std::filesystem::path&)>;

    // `stamp` names each new report folder; by default the current UTC time.
    // `openFolder` by default asks the desktop to open the folder.
    BugReportWindow(BugReportContents contents, std::filesystem::path reportsRoot, QWidget* parent = nullptr,
                    StampSource stamp = {}, FolderOpener openFolder = {});

    // True while the window is shown: the heartbeat pauses meanwhile.
    bool IsOpen() const { return isVisible(); }

    // Writes the report now, as the save button does, and shows the outcome.
    BugReportResult Save();

    QString ResultText() const;
    // The saved folder's path as shown, whole; empty before a save.
    QString FolderText() const;
    QPushButton* SaveButton() const { return save_; }
    QPushButton* OpenFolderButton() const { return openFolder_; }
    QPushButton* CopyPathButton() const { return copyPath_; }

private:
    void OpenSavedFolder();
    void CopySavedPath();
    void KeepOnScreen();

    BugReportContents contents_;
    std::filesystem::path root_;
    StampSource stamp_;
    FolderOpener opener_;
    std::filesystem::path saved_;
    QLabel* result_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* openFolder_ = nullptr;
    QPushButton* copyPath_ = nullptr;
};

}  // namespace tovel::ui
