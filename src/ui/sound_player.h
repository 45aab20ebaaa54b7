#pragma once

#include <memory>
#include <string>

#include "ui_rules/sound_player.h"

namespace tovel::ui {

// The program's player: Qt Multimedia when the build has it, silent
// otherwise. Needs a QApplication.
std::unique_ptr<SoundPlayer> MakeSoundPlayer();

}  // namespace tovel::ui
