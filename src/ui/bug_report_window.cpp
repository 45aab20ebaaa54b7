#include "ui/bug_report_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <utility>

namespace tovel::ui {

BugReportWindow::BugReportWindow(BugReportContents contents, std::filesystem::path reportsRoot,
                                 QWidget* parent, StampSource stamp)
    : QDialog(parent), contents_(std::move(contents)), root_(std::move(reportsRoot)), stamp_(std::move(stamp)) {
    if (!stamp_) stamp_ = [] { return ReportStamp(std::chrono::system_clock::now()); };
    setWindowTitle("Send Bug Report");
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        "A report holds the last picture of the game window, what was read from it, "
        "the move chosen, your settings and the program version. Save it and attach "
        "the folder to your message.",
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    result_ = new QLabel(this);
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(result_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    save_ = buttons->addButton("Save report", QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

BugReportResult BugReportWindow::Save() {
    const BugReportResult result = WriteBugReport(root_, stamp_(), contents_);
    if (result.ok)
        result_->setText("Report saved in " + QString::fromStdString(result.folder.string()));
    else
        result_->setText("The report could not be saved: " + QString::fromStdString(result.error));
    return result;
}

QString BugReportWindow::ResultText() const { return result_->text(); }

}  // namespace tovel::ui
