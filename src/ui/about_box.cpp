/*
 * Builds the About dialog as a two-column grid of word-wrapped labels: the guide link is rich
 * text, and the two notices sit in a smaller, sunken frame. The label does not open the link
 * itself. A click goes to FollowLink, and only the guide target calls the showGuide callback.
 */
#include "ui/about_box.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <utility>

namespace tovel::ui {
namespace {

QLabel* Text(const QString& text, const char* name, QWidget* parent, Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

// Both target and caption are HTML-escaped before going into the anchor, and external opening is
// off, so a click only emits linkActivated.
QLabel* Link(const QString& href, const QString& shown, const char* name, QWidget* parent) {
    auto* label = Text(QString("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), shown.toHtmlEscaped()), name,
                       parent, Qt::AlignHCenter);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    return label;
}

QLabel* Notice(const QString& text, const char* name, QWidget* parent) {
    auto* label = Text(text, name, parent, Qt::AlignHCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont small = label->font();
    // Four fifths of the inherited point size: 10 pt becomes 8 pt.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    label->setFont(small);
    return label;
}

}  // namespace

AboutBox::AboutBox(std::function<void()> showGuide, QWidget* parent)
    : QDialog(parent), showGuide_(std::move(showGuide)) {
    setWindowTitle(kAboutTitle);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Text(kAboutProduct, "product", this), 0, 0, 1, 2);
    grid->addWidget(Text(kAboutOwnership, "ownership", this), 1, 0, 1, 2);
    auto* guide = Link(kAboutGuideLink, kAboutGuideCaption, "guideLink", this);
    // The link spans rows 2 and 3, so the notices start at row 4.
    grid->addWidget(guide, 2, 0, 2, 2);
    grid->addWidget(Notice(kAboutLegalWarning, "legalWarning", this), 4, 0, 1, 2);
    grid->addWidget(Notice(kAboutTrademark, "trademark", this), 5, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    grid->addWidget(buttons, 6, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(guide, &QLabel::linkActivated, this, &AboutBox::FollowLink);
}

void AboutBox::FollowLink(const QString& link) {
    // An empty callback makes the guide link do nothing.
    if (link == kAboutGuideLink && showGuide_) showGuide_();
}

}  // namespace tovel::ui
