#pragma once

#include <windows.h>

#include "settings/settings.h"
#include "ui_rules/sound_player.h"

namespace tovel::win32app {

// The options dialog (template 130) over the shared options model. It opens
// on the settings the user chose last and, on OK, hands back what the user
// chose now; its owner saves and applies them. Cancel changes nothing.
class CProgramOptions {
public:
    CProgramOptions(const settings::Settings& shown, ui::SoundPlayer& player, bool trayAvailable)
        : shown_(shown), chosen_(shown), player_(player), trayAvailable_(trayAvailable) {}
    INT_PTR RunModal(HWND owner);
    const settings::Settings& Chosen() const { return chosen_; }

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInit();
    bool OnCommand(int id, int notification);
    settings::Settings ControlValues() const;
    void ShowValues(const settings::Settings& values);
    void ApplyEnabling();
    void CheckSound();
    void ShowSpeedCaption();
    void Browse();
    void Test();
    bool Accept();

    settings::Settings shown_;
    settings::Settings chosen_;
    ui::SoundPlayer& player_;
    bool trayAvailable_;
    HWND window_ = nullptr;
};

}  // namespace tovel::win32app
