#pragma once

#include <windows.h>

#include <filesystem>

#include "ui_rules/bug_report.h"

namespace tovel::win32app {

// The "Send Bug Report" window: says what a report holds and, on "Save
// report", writes it into a new folder under the reports folder and shows
// that folder's path whole (or why saving failed), with buttons to open
// the folder and to copy its path. The contents are taken before it opens.
class CBugReportDlg {
public:
    CBugReportDlg(ui::BugReportContents contents, std::filesystem::path reportsRoot)
        : contents_(std::move(contents)), root_(std::move(reportsRoot)) {}
    INT_PTR RunModal(HWND owner);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Save(HWND window);
    void CopyPath(HWND window) const;

    ui::BugReportContents contents_;
    std::filesystem::path root_;
    std::filesystem::path saved_;
};

}  // namespace tovel::win32app
