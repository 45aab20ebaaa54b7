#include "ui/user_guide_window.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <filesystem>
#include <fstream>

namespace tovel::ui {
namespace {

// The picture a document shows for `name`, as the browser resolves it; a
// null image when it finds none.
QImage PictureFor(const QTextBrowser& browser, const QString& name) {
    const QVariant resource = browser.document()->resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.canConvert<QImage>()) return resource.value<QImage>();
    if (resource.canConvert<QPixmap>()) return resource.value<QPixmap>().toImage();
    if (resource.canConvert<QByteArray>()) return QImage::fromData(resource.toByteArray());
    return {};
}

// A guide in a folder of its own, its picture in images/ beside it: the
// picture is found relative to the guide, whatever the working folder.
TEST(UserGuideWindow, RendersTheMarkdownWithItsPictures) {
    QTemporaryDir dir;
    std::filesystem::create_directories(dir.filePath("images").toStdString());
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(dir.filePath("images/window.png")));
    std::ofstream(dir.filePath("guide.md").toStdString())
        << "# A guide\n\n| button | does |\n|---|---|\n| Stop | stops |\n\n![The window](images/window.png)\n";

    UserGuideWindow window;
    ASSERT_TRUE(window.Load(dir.filePath("guide.md").toStdString()));
    const QString text = window.Browser().toPlainText();
    EXPECT_TRUE(text.contains("A guide")) << text.toStdString();
    EXPECT_FALSE(text.contains("|---|")) << "the table is rendered, not shown as text";
    const QImage shown = PictureFor(window.Browser(), "images/window.png");
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.size(), QSize(4, 3));
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(10, 200, 30));
}

TEST(UserGuideWindow, NoFileNoGuide) {
    QTemporaryDir dir;
    UserGuideWindow window;
    EXPECT_FALSE(window.Load({}));
    EXPECT_FALSE(window.Load(dir.filePath("missing.md").toStdString()));
    EXPECT_FALSE(window.Load(dir.path().toStdString())) << "a folder is not a guide";
}

// The guide the program ships: it renders, and every picture it names shows.
TEST(UserGuideWindow, TheShippedGuideShowsEveryPictureItNames) {
    const std::filesystem::path guide = std::filesystem::path(TOVEL_SOURCE_DOCS) / "user-guide.md";
    UserGuideWindow window;
    ASSERT_TRUE(window.Load(guide));
    EXPECT_TRUE(window.Browser().toPlainText().contains("First steps"));
    std::ifstream in(guide);
    const QString markdown = QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    const QRegularExpression image(R"(!\[[^\]]*\]\(([^)]+)\))");
    int pictures = 0;
    for (auto it = image.globalMatch(markdown); it.hasNext();) {
        const QString name = it.next().captured(1);
        EXPECT_FALSE(PictureFor(window.Browser(), name).isNull()) << name.toStdString();
        ++pictures;
    }
    EXPECT_GT(pictures, 0) << "the guide shows the window it describes";
}

}  // namespace
}  // namespace tovel::ui
