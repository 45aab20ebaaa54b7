#pragma once

#include <filesystem>
#include <string>

#include "ui_rules/page_opener.h"
#include "ui_rules/sound_player.h"

namespace tovel::win32app {

// Web pages in the user's default browser, through the shell. Only what
// the shared address rule let through reaches it (http or https).
class ShellPageOpener final : public ui::PageOpener {
public:
    void Open(const std::string& address) override;
};

// The program's own HTML guide, or a folder the program wrote, in the
// program the shell has for it; false when there is none or it fails.
bool OpenUserGuide(const std::filesystem::path& guide);
bool OpenFolder(const std::filesystem::path& folder);

// Sounds through PlaySoundW, asynchronously; a file that cannot be found
// gives the system's default sound, as the options' test button expects.
class WinSoundPlayer final : public ui::SoundPlayer {
public:
    void Play(const std::string& path) override;
};

}  // namespace tovel::win32app
