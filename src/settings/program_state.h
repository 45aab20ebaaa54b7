#pragma once

#include "settings/settings.h"

namespace tovel::settings {

// What the whole program shares about the user's wishes and the play mode.
// One instance, owned by the application and handed out by reference; only
// the user-interface thread touches it.
struct ProgramState {
    Settings settings;
    bool autoPlayOn = false;       // auto-play runs
    bool playHintMode = false;     // auto-play was started by Play Hint and stops after one turn
    bool settingsChanged = false;  // new settings were saved; the engine thinks afresh
};

}  // namespace tovel::settings
