#include "app/skin_resources.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>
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

QIcon LoadAppIcon() {
    QIcon icon;
    for (const char* size : {"16", "32", "48", "64", "128", "256"}) {
        icon.addPixmap(Picture((std::string("128_app_icon_") + size + ".png").c_str()));
    }
    return icon;
}

}  // namespace tovel::app
