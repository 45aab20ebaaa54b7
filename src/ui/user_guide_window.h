#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>

class QTextBrowser;

namespace tovel::ui {

// The user guide inside the program: its Markdown rendered in a text
// browser, with the pictures it names (relative to the guide's folder) and
// its links to the pages beside it followed in place. Not modal, so that a
// person can read it beside the game.
class UserGuideWindow : public QDialog {
    Q_OBJECT
public:
    explicit UserGuideWindow(QWidget* parent = nullptr);

    // Shows the guide in `guide` (a Markdown file); false, showing nothing
    // new, when it is not a readable file.
    bool Load(const std::filesystem::path& guide);

    QTextBrowser& Browser() const { return *browser_; }

private:
    QTextBrowser* browser_;
};


}  // namespace tovel::ui
