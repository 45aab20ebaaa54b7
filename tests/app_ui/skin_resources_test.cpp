#include "app/skin_resources.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <QPainter>

namespace tovel::app {
namespace {

QImage SkinIcon(int size) {
    QImageReader reader(QStringLiteral(":/skin/128_app_icon_%1.png").arg(size), "png");
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icon reads its pictures when asked instead of keeping them: every
// drawn size still comes out as drawn, and a size between them is the next
// larger one made smaller.
TEST(AppIcon, EverySizeIsTheSkinsPictureAndOthersComeFromTheNextLarger) {
    const QIcon icon = LoadAppIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    ASSERT_EQ(sizes.size(), 6);
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        const QImage expected = SkinIcon(size.width());
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }
    EXPECT_EQ(icon.actualSize(QSize(24, 24)), QSize(24, 24));
    const QImage between = icon.pixmap(QSize(24, 24)).toImage();
    EXPECT_EQ(between.size(), QSize(24, 24));
    EXPECT_EQ(between.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              SkinIcon(32).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    EXPECT_EQ(icon.actualSize(QSize(512, 512)), QSize(256, 256)) << "never drawn larger than the largest picture";

    // Painted into a rectangle, it is centred there at the size it has.
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        icon.paint(&painter, QRect(4, 4, 32, 32));
    }
    EXPECT_EQ(canvas.copy(4, 4, 32, 32), SkinIcon(32));
}

}  // namespace
}  // namespace tovel::app
