#pragma once

#include <memory>
#include <string>

#include "ui_rules/sound_player.h"

namespace tovel::ui {

// The program's player: Qt Multimedia, from the sound module loaded on the
// first sound, or the platform's beep where the module cannot be loaded.
// Needs a QApplication.
std::unique_ptr<SoundPlayer> MakeSoundPlayer();

}  // namespace tovel::ui
