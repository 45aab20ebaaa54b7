#include "ui/sound_player.h"

#ifdef TOVEL_HAVE_QT_MULTIMEDIA
#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#endif

namespace tovel::ui {

#ifdef TOVEL_HAVE_QT_MULTIMEDIA
namespace {

// One effect reused: a new Play replaces the sound still playing.
class QtSoundPlayer final : public SoundPlayer {
public:
    QtSoundPlayer() {
        QObject::connect(&effect_, &QSoundEffect::statusChanged, &effect_, [this] {
            if (effect_.status() == QSoundEffect::Error) QApplication::beep();
        });
    }

    void Play(const std::string& path) override {
        const QString file = QString::fromStdString(path);
        if (!QFileInfo(file).isFile()) {
            QApplication::beep();
            return;
        }
        effect_.setSource(QUrl::fromLocalFile(file));
        effect_.play();
    }

private:
    QSoundEffect effect_;
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeSoundPlayer() { return std::make_unique<QtSoundPlayer>(); }
#else
std::unique_ptr<SoundPlayer> MakeSoundPlayer() { return std::make_unique<SilentSoundPlayer>(); }
#endif

}  // namespace tovel::ui
