#include "ui/user_guide_window.h"

#include "ui_rules/user_guide_path.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tovel::ui {
namespace {

constexpr QSize kGuideSize(760, 640);

QString FromPath(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

UserGuideWindow::UserGuideWindow(QWidget* parent) : QDialog(parent), browser_(new QTextBrowser(this)) {
    setWindowTitle(tr("Canasta Tovel user guide"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setModal(false);
    browser_->setObjectName("guideText");
    // Addresses outside the guide (none but examples today) go to the
    // browser; the guide's own pages open here.
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(kGuideSize);
}

bool UserGuideWindow::Load(const std::filesystem::path& guide) {
    const QFileInfo file(FromPath(guide));
    if (guide.empty() || !file.isFile() || !file.isReadable()) return false;
    // Pictures and linked pages are named relative to the guide's folder.
    browser_->setSearchPaths({file.absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()), QTextDocument::MarkdownResource);
    return !browser_->document()->isEmpty();
}


}  // namespace tovel::ui
