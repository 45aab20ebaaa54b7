#pragma once

#include <string>

namespace tovel::ui {

// Plays a sound file for the user. Play starts the sound and returns at
// once; a file that cannot be found or played gives the platform's default
// sound in its place, and nothing is reported. Lives on the user-interface
// thread.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void Play(const std::string& path) = 0;
};

// Plays nothing: for builds without an audio back end and for tests.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void Play(const std::string&) override {}
};

}  // namespace tovel::ui
