/*
 * Builds the play components and drives them through the controller; Start applies the settings
 * before starting the cycle, and ReplaceSettings flags each change for the engine.
 */
#include "play/assistant.h"

namespace tovel::play {

// Members are built in declaration order, and each takes references only to members declared above
// it.
Assistant::Assistant(const AssistantHost& host, const settings::Settings& settings, std::uint32_t randomSeed)
    : state_{settings},
      random_(randomSeed),
      screen_(host.desktop, reading_, counters_, host.conflicts),
      engine_(reading_, counters_, host.clock, host.alerts),
      target_(screen_, engine_),
      executor_(host.desktop, target_, counters_, state_, random_, host.pump),
      controller_(host.desktop, screen_, engine_, executor_, state_, host.timers, host.view) {}

void Assistant::Start() {
    controller_.ApplySettings();
    controller_.Start();
}

void Assistant::ReplaceSettings(const settings::Settings& settings) {
    state_.settings = settings;
    state_.settingsChanged = true;
    controller_.ApplySettings();
}

}  // namespace tovel::play
