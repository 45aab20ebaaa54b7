#include "ui/about_box.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "ui/page_commands.h"

namespace tovel::ui {
namespace {

class RecordingOpener final : public PageOpener {
public:
    void Open(const QUrl& url) override { opened.push_back(url.toString()); }
    std::vector<QString> opened;
};

QString LabelText(const AboutBox& box, const char* name) {
    const auto* label = box.findChild<QLabel*>(name);
    return label ? label->text() : QString("<missing %1>").arg(name);
}

TEST(AboutBox, ShowsItsTexts) {
    RecordingOpener opener;
    AboutBox box(opener);
    EXPECT_EQ(box.windowTitle(), "About Canasta Tovel");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"product", "Canasta Tovel 4.6 - Web version"},
        {"ownership", kAboutOwnership},
        {"contactCaption", "Contact"},
        {"websiteCaption", "Website"},
        {"legalWarning", kAboutLegalWarning},
        {"trademark", kAboutTrademark},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelText(box, c.name), c.text) << c.name;
    EXPECT_EQ(QString(kAboutOwnership).count('\n'), 1);
    EXPECT_TRUE(LabelText(box, "websiteLink").contains(kWebsiteAddress));
    EXPECT_TRUE(LabelText(box, "contactLink").contains(kSupportEmail));
    const auto* buttons = box.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isDefault());
}

TEST(AboutBox, LinksOpenTheirPagesAndNothingElse) {
    RecordingOpener opener;
    AboutBox box(opener);
    emit box.findChild<QLabel*>("websiteLink")->linkActivated(kWebsiteAddress);
    emit box.findChild<QLabel*>("contactLink")->linkActivated(kContactAddress);
    box.FollowLink("file:///etc/passwd");
    EXPECT_EQ(opener.opened, (std::vector<QString>{kWebsiteAddress, kContactAddress}));
    EXPECT_TRUE(QString(kContactAddress).endsWith("/contact-support.php"));
}

TEST(AboutBox, OkCloses) {
    RecordingOpener opener;
    AboutBox box(opener);
    box.show();
    box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tovel::ui
