#include "ui/sound_player.h"

#include <QApplication>
#include <QFileInfo>
#include <QString>

#include "ui/sound_module_loader.h"

namespace tovel::ui {
namespace {

// Loads the sound module on the first sound that can be played: with sound
// off, or a file missing, Qt Multimedia and all it brings stay out of
// memory. A module that cannot be loaded leaves the platform's beep.
class ModuleSoundPlayer final : public SoundPlayer {
public:
    void Play(const std::string& path) override {
        if (!QFileInfo(QString::fromStdString(path)).isFile()) {
            QApplication::beep();
            return;
        }
        if (!tried_) {
            tried_ = true;
            player_ = LoadSoundModule(SoundModuleCandidates(QApplication::applicationDirPath().toStdString()));
        }
        if (player_) player_->Play(path);
        else QApplication::beep();
    }

private:
    bool tried_ = false;
    std::unique_ptr<SoundPlayer> player_;
};

}  // namespace

std::unique_ptr<SoundPlayer> MakeSoundPlayer() { return std::make_unique<ModuleSoundPlayer>(); }

}  // namespace tovel::ui
