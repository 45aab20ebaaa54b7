#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "settings/program_state.h"
#include "settings/settings.h"
#include "ui/program_options_model.h"
#include "ui/sound_player.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

namespace tovel::ui {

// Asks the user for a sound file; answers its full path, or an empty text
// when the user cancels.
using SoundFileChooser = std::function<std::string(QWidget* parent)>;

// The platform's file-open dialog: default extension "wav", initial name
// "*.wav", no file-type filter.
std::string ChooseSoundFileWithDialog(QWidget* parent);

// The modal program options dialog. It shows `state.settings` and leaves
// them alone; OK writes every value from the controls to `iniFile` and, when
// the file was written, sets `state.settingsChanged` (the caller then
// reloads the settings and re-applies always-on-top). OK is refused, with
// the reason shown in the dialog, while the game address is not a web
// address. Cancel writes nothing. `trayAvailable` tells whether the desktop
// has a notification area; without one "Minimize to tray" is greyed.
// `state` and `player` must outlive the dialog.
class CProgramOptions : public QDialog {
    Q_OBJECT

public:
    CProgramOptions(settings::ProgramState& state, std::filesystem::path iniFile, SoundPlayer& player,
                    bool trayAvailable, SoundFileChooser chooser = ChooseSoundFileWithDialog,
                    QWidget* parent = nullptr);

    // The values the controls hold now.
    settings::Settings ControlValues() const;

public slots:
    void accept() override;
    void RestoreDefaults();

private:
    void BuildControls();
    void ShowValues(const settings::Settings& values);
    void ApplyEnabling();
    void OnAlwaysPlayAgainClicked(bool ticked);
    void OnPlayTimeChosen(int index);
    void OnBrowse();
    void OnTest();
    void OnSpeedChanged(int position);
    // Says in the dialog whether the sound file named is there; answers
    // what it found.
    SoundFileCheck CheckSound();

    settings::ProgramState& state_;
    std::filesystem::path iniFile_;
    SoundPlayer& player_;
    SoundFileChooser chooser_;
    bool trayAvailable_;

    QCheckBox* alwaysOnTop_ = nullptr;
    QCheckBox* alwaysHint_ = nullptr;
    QCheckBox* minimizeToTray_ = nullptr;
    QCheckBox* alwaysPlayAgain_ = nullptr;
    QComboBox* playTime_ = nullptr;
    QCheckBox* playSoundOnStart_ = nullptr;
    QLineEdit* soundFile_ = nullptr;
    QToolButton* test_ = nullptr;
    QToolButton* browse_ = nullptr;
    QLabel* soundNote_ = nullptr;  // says when the sound file is missing
    QLineEdit* gameAddress_ = nullptr;
    QLabel* gameAddressNote_ = nullptr;  // why OK refused the address
    QGroupBox* speedGroup_ = nullptr;
    QSlider* speed_ = nullptr;
    QCheckBox* naturalCanasta_ = nullptr;
    // Hidden; holds meldImmediately so that OK writes back what it read.
    QCheckBox* meldNow_ = nullptr;
};

}  // namespace tovel::ui
