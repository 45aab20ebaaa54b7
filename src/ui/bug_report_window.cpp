/*
 * Shows a dialog that writes a bug report on request and then shows where it went. Save hands the
 * stored contents, the root folder and a fresh stamp to WriteBugReport. On success it keeps the
 * folder in saved_, reveals the read-only path field and enables the open and copy buttons, which
 * do nothing until a save succeeds. The stamp source and folder opener can be passed in; otherwise
 * they fall back to the current time and the desktop.
 */
#include "ui/bug_report_window.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <utility>

namespace tovel::ui {
namespace {

// The path field is as wide as the path, within reason: a folder name has
// no spaces to wrap at, and a clipped one is useless to a person.
constexpr int kFolderFieldMaxWidth = 640;

// Goes through the path's narrow string(), which QString::fromStdString reads as UTF-8.
QString FromPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

bool OpenWithDesktop(const std::filesystem::path& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(FromPath(folder)));
}

}  // namespace

BugReportWindow::BugReportWindow(BugReportContents contents, std::filesystem::path reportsRoot, QWidget* parent,
                                 StampSource stamp, FolderOpener openFolder)
    : QDialog(parent),
      contents_(std::move(contents)),
      root_(std::move(reportsRoot)),
      stamp_(std::move(stamp)),
      opener_(std::move(openFolder)) {
    // Defaults are filled here, so stamp_ and opener_ are called elsewhere without checks.
    if (!stamp_) stamp_ = [] { return ReportStamp(std::chrono::system_clock::now()); };
    if (!opener_) opener_ = OpenWithDesktop;
    setWindowTitle("Send Bug Report");
    auto* layout = new QVBoxLayout(this);
    // The layout, not the first size, decides: the window grows with what a
    // save shows.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    auto* intro = new QLabel(
        "A report holds the last picture of the game window, what was read from it, "
        "the move chosen in words, your settings and the program version. Save it, "
        "then attach the folder's files to your message.",
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    result_ = new QLabel(this);
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(result_);
    folder_ = new QLineEdit(this);
    folder_->setReadOnly(true);
    // Hidden until a save succeeds; ResultText and FolderText treat a hidden field as no path.
    folder_->hide();
    auto* folderRow = new QHBoxLayout;
    openFolder_ = new QPushButton("Open folder", this);
    copyPath_ = new QPushButton("Copy path", this);
    for (QPushButton* b : {openFolder_, copyPath_}) {
        b->setEnabled(false);
        // Not auto-default, so focusing one does not make Enter press it.
        b->setAutoDefault(false);
        folderRow->addWidget(b);
    }
    folderRow->addStretch();
    layout->addWidget(folder_);
    layout->addLayout(folderRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    save_ = buttons->addButton("Save report", QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(openFolder_, &QPushButton::clicked, this, [this] { OpenSavedFolder(); });
    connect(copyPath_, &QPushButton::clicked, this, [this] { CopySavedPath(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

BugReportResult BugReportWindow::Save() {
    const BugReportResult result = WriteBugReport(root_, stamp_(), contents_);
    if (result.ok) {
        saved_ = result.folder;
        result_->setText("Report saved in this folder:");
        folder_->setText(FromPath(saved_));
        // The width is the text's pixel advance plus 16, capped at 640. A 900-pixel path gets 640
        // and scrolls; a 300-pixel one gets 316.
        folder_->setMinimumWidth(
            std::min(kFolderFieldMaxWidth, folder_->fontMetrics().horizontalAdvance(folder_->text()) + 16));
        // Shows the start of a path wider than the field.
        folder_->setCursorPosition(0);
        folder_->show();
    } else {
        result_->setText("The report could not be saved: " + QString::fromStdString(result.error));
    }
    // A failed save after a good one keeps the earlier folder, so the buttons stay enabled for it.
    openFolder_->setEnabled(!saved_.empty());
    copyPath_->setEnabled(!saved_.empty());
    // Resizing comes first, so KeepOnScreen measures the grown frame.
    adjustSize();
    KeepOnScreen();
    return result;
}

void BugReportWindow::KeepOnScreen() {
    // The window opens over the main window, often at the screen's right
    // edge; grown for the path it would run off it, path and all.
    const QScreen* shown = screen();
    if (shown == nullptr) return;
    const QRect free = shown->availableGeometry();
    const QRect frame = frameGeometry();
    QPoint shift(0, 0);
    // The right edge is corrected first, then the left edge wins for a window wider than the
    // screen. A frame at 1800..2100 on a 0..1919 area shifts by -181. Vertically the top wins over
    // the bottom.
    if (frame.right() > free.right()) shift.rx() = free.right() - frame.right();
    if (frame.left() + shift.x() < free.left()) shift.rx() = free.left() - frame.left();
    if (frame.bottom() > free.bottom()) shift.ry() = free.bottom() - frame.bottom();
    if (frame.top() + shift.y() < free.top()) shift.ry() = free.top() - frame.top();
    if (!shift.isNull()) move(pos() + shift);
}

void BugReportWindow::OpenSavedFolder() {
    if (saved_.empty()) return;
    // Only the message changes on failure; the path field and copy button stay usable.
    if (!opener_(saved_)) result_->setText("No program here opens folders. Copy the path and open it yourself:");
}

void BugReportWindow::CopySavedPath() {
    if (saved_.empty()) return;
    QGuiApplication::clipboard()->setText(FromPath(saved_));
    result_->setText("Report saved in this folder (path copied):");
}

QString BugReportWindow::ResultText() const {
    // One text for callers that only want the outcome: the message and the
    // whole path.
    return folder_->isHidden() ? result_->text() : result_->text() + " " + folder_->text();
}

// Empty before any save, and after a failed save with no earlier success.
QString BugReportWindow::FolderText() const { return folder_->isHidden() ? QString() : folder_->text(); }

}  // namespace tovel::ui
