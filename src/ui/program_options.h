#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "settings/settings.h"
#include "ui_rules/program_options_model.h"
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

// The modal program options dialog. It shows `shown`, the settings the
// user chose last (not the running ones, which the play cycle may change
// for a while, as the play-time limit does), and hands back on OK the
// settings the user chose now; the caller saves and applies them. It writes
// no file. OK is refused, with the reason shown in the dialog, while the
// game address is not a web address. `trayAvailable` tells whether the
// desktop has a notification area; without one "Minimize to tray" is
// greyed. `player` must outlive the dialog.
class CProgramOptions : public QDialog {
    Q_OBJECT

public:
    CProgramOptions(const settings::Settings& shown, SoundPlayer& player, bool trayAvailable,
                    SoundFileChooser chooser = ChooseSoundFileWithDialog, QWidget* parent = nullptr);

    // The settings chosen with OK; what was shown until then.
    const settings::Settings& Chosen() const { return chosen_; }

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

    const settings::Settings shown_;
    settings::Settings chosen_;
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
    QCheckBox* playToWin_ = nullptr;
    // Hidden; holds meldImmediately so that OK writes back what it read.
    QCheckBox* meldNow_ = nullptr;
};

}  // namespace tovel::ui
