#include "app/skin_resources.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <iterator>
#include <string>

// The resource file is compiled into this static library; its registration
// must be called by name or the linker drops it.
static void InitSkinResource() { Q_INIT_RESOURCE(skin); }

namespace tovel::app {
namespace {

// Every skin picture is a PNG, read by Qt's own reader: told the format and
// kept from guessing, Qt loads no image-format plugin to ask it about the
// file, and a window that reads nothing but PNGs carries none of them.
QPixmap Picture(const char* fileName) {
    InitSkinResource();
    QImageReader reader(QStringLiteral(":/skin/") + QString::fromLatin1(fileName), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

ui::ButtonPictures Button(const char* normal, const char* hover, const char* pressed, const char* disabled) {
    return {Picture(normal), Picture(hover), Picture(pressed), Picture(disabled)};
}

}  // namespace

ui::SkinPictures LoadSkinPictures() {
    ui::SkinPictures p;
    p.background = Picture("156_background.png");
    p.autoPlay = Button("150_autoplay_normal.png", "151_autoplay_hover.png", "152_autoplay_pressed.png",
                        "164_autoplay_disabled.png");
    p.stop = Button("153_stop_normal.png", "154_stop_hover.png", "155_stop_pressed.png", "159_stop_disabled.png");
    p.playHint = Button("144_play_hint_normal.png", "145_play_hint_hover.png", "146_play_hint_pressed.png",
                        "162_play_hint_disabled.png");
    p.showHint = Button("147_show_hint_normal.png", "148_show_hint_hover.png", "149_show_hint_pressed.png",
                        "163_show_hint_disabled.png");
    p.collapse = Button("138_collapse_normal.png", "139_collapse_hover.png", "140_collapse_pressed.png",
                        "160_collapse_disabled.png");
    p.expand = Button("141_expand_normal.png", "142_expand_hover.png", "143_expand_pressed.png",
                      "161_expand_disabled.png");
    return p;
}

QImage LoadSkinImage(const char* fileName) { return Picture(fileName).toImage(); }

namespace {

constexpr int kIconSizes[] = {16, 32, 48, 64, 128, 256};

QPixmap IconPicture(int size) { return Picture(("128_app_icon_" + std::to_string(size) + ".png").c_str()); }

// The smallest drawn size that covers `wanted`, or the largest.
int IconSizeFor(const QSize& wanted) {
    for (int size : kIconSizes) {
        if (size >= wanted.width() && size >= wanted.height()) return size;
    }
    return kIconSizes[std::size(kIconSizes) - 1];
}

// The icon read from the skin, at the size asked, each time it is asked for
// instead of kept: the window system takes every size once when the window
// appears and the tray one now and then, while six kept pictures would
// hold a third of a megabyte for the whole session.
class SkinIconEngine final : public QIconEngine {
public:
    QIconEngine* clone() const override { return new SkinIconEngine; }
    QString key() const override { return QStringLiteral("tovel-skin"); }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : kIconSizes) sizes.append(QSize(size, size));
        return sizes;
    }
    QSize actualSize(const QSize& wanted, QIcon::Mode, QIcon::State) override {
        const int size = IconSizeFor(wanted);
        return QSize(size, size).scaled(wanted, Qt::KeepAspectRatio).boundedTo(QSize(size, size));
    }
    QPixmap pixmap(const QSize& wanted, QIcon::Mode mode, QIcon::State state) override {
        QPixmap picture = IconPicture(IconSizeFor(wanted));
        const QSize size = actualSize(wanted, mode, state);
        if (picture.isNull() || picture.size() == size) return picture;
        return picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap picture = pixmap(rect.size(), mode, state);
        painter->drawPixmap(QRect(rect.topLeft(), picture.size()).translated(
                                (rect.width() - picture.width()) / 2, (rect.height() - picture.height()) / 2),
                            picture);
    }
};

}  // namespace

QIcon LoadAppIcon() { return QIcon(new SkinIconEngine); }

}  // namespace tovel::app
