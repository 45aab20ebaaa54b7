#include "ui/about_box.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/page_commands.h"

namespace tovel::ui {
namespace {

QLabel* Text(const QString& text, const char* name, QWidget* parent, Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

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
    small.setPointSizeF(small.pointSizeF() * 0.8);
    label->setFont(small);
    return label;
}

}  // namespace

AboutBox::AboutBox(PageOpener& opener, QWidget* parent) : QDialog(parent), opener_(opener) {
    setWindowTitle(kAboutTitle);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Text(kAboutProduct, "product", this), 0, 0, 1, 2);
    grid->addWidget(Text(kAboutOwnership, "ownership", this), 1, 0, 1, 2);
    grid->addWidget(Text(kAboutContactCaption, "contactCaption", this, Qt::AlignHCenter), 2, 0);
    grid->addWidget(Text(kAboutWebsiteCaption, "websiteCaption", this, Qt::AlignHCenter), 2, 1);
    auto* contact = Link(kContactAddress, kSupportEmail, "contactLink", this);
    auto* website = Link(kWebsiteAddress, kWebsiteAddress, "websiteLink", this);
    grid->addWidget(contact, 3, 0);
    grid->addWidget(website, 3, 1);
    grid->addWidget(Notice(kAboutLegalWarning, "legalWarning", this), 4, 0, 1, 2);
    grid->addWidget(Notice(kAboutTrademark, "trademark", this), 5, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    grid->addWidget(buttons, 6, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(contact, &QLabel::linkActivated, this, &AboutBox::FollowLink);
    connect(website, &QLabel::linkActivated, this, &AboutBox::FollowLink);
}

void AboutBox::FollowLink(const QString& link) {
    // Only the two addresses the box itself shows are followed.
    if (link == kContactAddress || link == kWebsiteAddress) opener_.Open(QUrl(link));
}

}  // namespace tovel::ui
