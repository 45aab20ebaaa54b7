#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/engine_clock.h"
#include "input/event_pump.h"
#include "platform/desktop.h"
#include "play/timer_host.h"
#include "ui_rules/page_commands.h"
#include "ui_rules/page_opener.h"
#include "ui_rules/sound_player.h"
#include "ui_rules/view_trace.h"

namespace tovel::ui {

// What either main window is given by whoever starts it: the desktop it
// plays on, its event loop's timers and pump, the engine's clock, the sound
// player, the settings file, the bug reports' folder, where the page
// commands lead and how they are opened, and optionally who hears what the
// window shows. All must outlive the window.
struct MainDialogHost {
    platform::Desktop& desktop;
    play::TimerHost& timers;
    input::EventPump& pump;
    const engine::EngineClock& clock;
    SoundPlayer& sound;
    PageOpener& pages;
    PageTargets pageTargets;
    std::filesystem::path iniFile;
    std::filesystem::path reportsRoot;  // where bug reports are saved
    std::uint32_t randomSeed;
    ViewTrace* trace = nullptr;  // none: nobody listens
};

}  // namespace tovel::ui
