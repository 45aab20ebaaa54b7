/*
 * Finds and loads the optional sound module. Candidate paths are tried in order, and the first
 * library exporting the entry point makes the player, which the caller then owns.
 */
#include "ui/sound_module_loader.h"

#include <QLibrary>
#include <QString>

namespace tovel::ui {

std::vector<std::string> SoundModuleCandidates(const std::string& programFolder) {
    return {programFolder + "/" TOVEL_SOUND_MODULE_FILE,
            programFolder + "/" TOVEL_SOUND_MODULE_INSTALLED_FOLDER "/" TOVEL_SOUND_MODULE_FILE};
}

std::unique_ptr<SoundPlayer> LoadSoundModule(const std::vector<std::string>& candidates) {
    using MakePlayer = SoundPlayer* (*)();
    for (const std::string& path : candidates) {
        // Never unloaded: the player's code lives in it.
        QLibrary module(QString::fromStdString(path));
        if (!module.load()) continue;
        // A library that loads but lacks the entry point is passed over in favour of the next
        // candidate.
        if (const auto make = reinterpret_cast<MakePlayer>(module.resolve("TovelMakeSoundPlayer"))) {
            return std::unique_ptr<SoundPlayer>(make());
        }
    }
    return nullptr;
}

}  // namespace tovel::ui
