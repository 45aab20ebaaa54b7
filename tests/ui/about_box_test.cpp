/*
 * Checks the About dialog built by AboutBox: its title, its labels looked up by object name, that
 * no label names a web site or mail address, its default OK button, and how link activation
 * reaches the callback given to the constructor. Renaming a label in the dialog breaks these
 * lookups, and the test counts how often the callback runs.
 */
#include "ui/about_box.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

namespace tovel::ui {
namespace {

// A missing label gives a marker text with its object name, so a failed comparison names the label
// that was not found.
QString LabelText(const AboutBox& box, const char* name) {
    const auto* label = box.findChild<QLabel*>(name);
    return label ? label->text() : QString("<missing %1>").arg(name);
}

TEST(AboutBox, ShowsItsTexts) {
    AboutBox box([] {});
    EXPECT_EQ(box.windowTitle(), "About Canasta Tovel");
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"product", "Canasta Tovel 4.6 - Web version"},
        {"ownership", kAboutOwnership},
        {"legalWarning", kAboutLegalWarning},
        {"trademark", kAboutTrademark},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelText(box, c.name), c.text) << c.name;
    // The ownership text must span exactly two lines, so it holds exactly one newline.
    EXPECT_EQ(QString(kAboutOwnership).count('\n'), 1);
    EXPECT_TRUE(LabelText(box, "guideLink").contains("User guide"));
    // No link to a site or an address the program does not have.
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        // Any label whose text holds "http" or "@" fails, and the object name is printed so the
        // label can be found.
        EXPECT_FALSE(label->text().contains("http")) << label->objectName().toStdString();
        EXPECT_FALSE(label->text().contains("@")) << label->objectName().toStdString();
    }
    const auto* buttons = box.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Ok), nullptr);
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isDefault());
}

TEST(AboutBox, TheGuideLinkShowsTheGuideAndNothingElseIsFollowed) {
    int shown = 0;
    AboutBox box([&] { ++shown; });
    // Emitting linkActivated with kAboutGuideLink reaches the dialog the same way a click on the
    // guide link would.
    emit box.findChild<QLabel*>("guideLink")->linkActivated(kAboutGuideLink);
    EXPECT_EQ(shown, 1);
    // Any other target passed to FollowLink must leave the callback alone, so the count stays at
    // one after both calls.
    box.FollowLink("file:///etc/passwd");
    box.FollowLink("https://canasta-tovel.example.org/");
    EXPECT_EQ(shown, 1);
}

TEST(AboutBox, OkCloses) {
    AboutBox box([] {});
    box.show();
    // Clicking OK must hide the shown dialog and set its result to Accepted.
    box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tovel::ui
