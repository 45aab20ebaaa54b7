#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui_rules/sound_player.h"

namespace tovel::ui {

// Where the sound module is looked for, first to last, for the program in
// `programFolder`: beside it (the build tree, a portable copy), then in the
// program's library folder of an installed copy.
std::vector<std::string> SoundModuleCandidates(const std::string& programFolder);

// The player of the first candidate that loads and has the entry point;
// null when none does. The module stays loaded for the rest of the run.
std::unique_ptr<SoundPlayer> LoadSoundModule(const std::vector<std::string>& candidates);

}  // namespace tovel::ui
