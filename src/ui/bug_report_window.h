#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "ui/bug_report.h"

class QLabel;
class QPushButton;

namespace tovel::ui {

// The "Send Bug Report" window: says what a report holds and, on "Save
// report", writes it into a new folder under `reportsRoot` and shows that
// folder's path (or why saving failed). The contents are taken when the
// window is made; it never reads the screen itself.
class BugReportWindow : public QDialog {
    Q_OBJECT
public:
    using StampSource = std::function<std::string()>;

    // `stamp` names each new report folder; by default the current UTC time.
    BugReportWindow(BugReportContents contents, std::filesystem::path reportsRoot,
                    QWidget* parent = nullptr, StampSource stamp = {});

    // True while the window is shown: the heartbeat pauses meanwhile.
    bool IsOpen() const { return isVisible(); }

    // Writes the report now, as the save button does, and shows the outcome.
    BugReportResult Save();

    QString ResultText() const;
    QPushButton* SaveButton() const { return save_; }

private:
    BugReportContents contents_;
    std::filesystem::path root_;
    StampSource stamp_;
    QLabel* result_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace tovel::ui
