#pragma once

#include <QDialog>
#include <functional>

#include "ui_rules/about_text.h"

class QLabel;

namespace tovel::ui {

// The guide link's own target, which only the box itself follows.
inline constexpr char kAboutGuideLink[] = "guide:user-guide";

// The About box: the product line, the ownership notice, a link to the user
// guide, the legal warning and the trademark notice, and OK. The program
// has no web site or support address of its own, so the box links to the
// guide it ships instead; `showGuide` shows it.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(std::function<void()> showGuide, QWidget* parent = nullptr);

    // Follows a link as a click on it does: the guide link shows the guide;
    // any other link is ignored.
    void FollowLink(const QString& link);

private:
    std::function<void()> showGuide_;
};

}  // namespace tovel::ui
