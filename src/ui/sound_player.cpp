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

// One effect reused: a new Play replaces the sound still playing. It is made
// on the first Play: making it starts Qt's audio back end, whose libraries
// and threads a user who never hears a sound should not carry.
class QtSoundPlayer final : public SoundPlayer {
public:
    void Play(const std::string& path) override {
        const QString file = QString::fromStdString(path);
        if (!QFileInfo(file).isFile()) {
            QApplication::beep();
            return;
        }
        QSoundEffect& effect = Effect();
        effect.setSource(QUrl::fromLocalFile(file));
        effect.play();
    }

private:
    QSoundEffect& Effect() {
        if (!effect_) {
            effect_ = std::make_unique<QSoundEffect>();
            QSoundEffect* effect = effect_.get();
            QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
                if (effect->status() == QSoundEffect::Error) QApplication::beep();
            });
        }
        return *effect_;
    }

    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeSoundPlayer() { return std::make_unique<QtSoundPlayer>(); }
#else
std::unique_ptr<SoundPlayer> MakeSoundPlayer() { return std::make_unique<SilentSoundPlayer>(); }
#endif

}  // namespace tovel::ui
