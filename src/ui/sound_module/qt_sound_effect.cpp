// The sound player the main window loads on its first sound. It lives in a
// module of its own because Qt Multimedia brings the network module, the
// audio server's client and a dozen codecs with it: megabytes a user who
// never hears a sound should not carry while the window watches a game.
#include <QApplication>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

#include "ui_rules/sound_player.h"

namespace {

// One effect reused: a new Play replaces the sound still playing.
class QtSoundPlayer final : public tovel::ui::SoundPlayer {
public:
    QtSoundPlayer() {
        QSoundEffect* effect = &effect_;
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error) QApplication::beep();
        });
    }

    // The window's player has made sure the file is there.
    void Play(const std::string& path) override {
        effect_.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        effect_.play();
    }

private:
    QSoundEffect effect_;
};

}  // namespace

// The module's one entry point; the caller owns the player and keeps the
// module loaded for as long as the player lives.
extern "C" Q_DECL_EXPORT tovel::ui::SoundPlayer* TovelMakeSoundPlayer() { return new QtSoundPlayer(); }
