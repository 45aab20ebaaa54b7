/*
 * Drives CProgramOptions, the options dialog, through child widgets found by object name. It opens
 * on a Settings value, keeps the enabling of controls in step with two tick boxes, checks the game
 * address on OK, and hands the chosen Settings back through Chosen without writing any file. The
 * fixture injects a SoundPlayer that records paths and a file chooser that returns chosenFile_, so
 * Test and Browse run without sound or a file dialog. ControlValues reads what the controls show
 * now, while Chosen keeps the opening settings until OK accepts.
 */
#include "ui/program_options.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QImage>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "settings/program_paths.h"

namespace tovel::ui {
namespace {

using settings::Settings;

// Records each path passed to Play instead of playing it.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void Play(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

// Most of these values differ from the ones Default restores, so a control that ignores its
// setting, or a reset that skips a control, shows up.
Settings NonDefaultSettings() {
    Settings s;
    s.playSpeed = 7;
    s.alwaysHint = false;
    s.minimizeToTray = true;
    s.alwaysOnTop = false;
    s.alwaysPlayAgain = true;
    s.playTime = 3;
    s.playSoundOnStart = true;
    s.soundFile = "/sounds/bell.wav";
    s.naturalCanasta = true;
    s.meldImmediately = true;
    s.gameAddress = "https://games.example.net/canasta";
    s.playstyle = 2;
    return s;
}

class ProgramOptionsDialog : public testing::Test {
protected:
    // Replaces any earlier dialog. The chooser ignores its parent and returns chosenFile_ as it is
    // at the moment of the click, so a test may change it between clicks.
    CProgramOptions& Open(const Settings& current, bool trayAvailable = true) {
        dialog_ = std::make_unique<CProgramOptions>(current, player_, trayAvailable,
                                                    [this](QWidget*) { return chosenFile_; });
        return *dialog_;
    }

    template <typename Widget>
    Widget* Find(const char* name) {
        // A missing name fails the test here, but the null pointer is still returned to the
        // caller.
        auto* widget = dialog_->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // click works on tick boxes and push buttons alike and emits their signals as a user click
    // would.
    void Click(const char* button) { Find<QAbstractButton>(button)->click(); }

    // A scratch folder for sound files, which the OK test also checks is left empty.
    QTemporaryDir dir_;
    RecordingSoundPlayer player_;
    // An empty value means the chooser was cancelled.
    std::string chosenFile_;
    std::unique_ptr<CProgramOptions> dialog_;
};

TEST_F(ProgramOptionsDialog, OpensOnTheCurrentSettings) {
    const Settings current = NonDefaultSettings();
    CProgramOptions& dialog = Open(current);
    EXPECT_EQ(dialog.ControlValues(), current);
    EXPECT_EQ(Find<QGroupBox>("speedGroup")->title(), "Play Speed        7  ");
    EXPECT_TRUE(Find<QComboBox>("playTime")->isEnabled());
    EXPECT_TRUE(Find<QLineEdit>("soundFile")->isEnabled());
    // Immediate melding has a tick box, but it is not visible in the dialog.
    EXPECT_FALSE(Find<QCheckBox>("meldNow")->isVisibleTo(&dialog));
}

// "Minimize to tray" is 8 dialog units high in the template, less than
// the style's check mark: its lower edge was cut off.
TEST_F(ProgramOptionsDialog, EveryCheckBoxShowsItsWholeCheckMark) {
    Open(Settings{});
    for (QCheckBox* box : dialog_->findChildren<QCheckBox*>()) {
        // PM_IndicatorHeight is the style's check-mark height.
        const int mark = box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box);
        EXPECT_GE(box->height(), mark) << box->objectName().toStdString();
    }
}

// The row where a group's frame line runs, in the dialog: the first row,
// from the top, that is not background near the group's right edge (no
// title reaches there).
int FrameLineRow(QGroupBox& group) {
    // The group is grabbed on its own, and its pixel in row 0, four columns in from the right, is
    // taken as the background. A row found in the picture is scaled by height over picture height
    // back to widget rows, so a picture grabbed at twice the size still works: height 100, picture
    // 200, line at 30 gives group.y() + 15.
    const QImage picture = group.grab().toImage();
    const int x = picture.width() - 4;
    const QRgb background = picture.pixel(x, 0);
    for (int y = 1; y < picture.height(); ++y) {
        if (picture.pixel(x, y) != background) return group.y() + y * group.height() / picture.height();
    }
    // With no line found, the group's lower edge is used.
    return group.y() + group.height();
}

// The template's first control of a group sits just below where a frame
// line through the middle of the title runs; a frame starting below the
// whole title ran through "Always on top" and "Play sound on startup".
TEST_F(ProgramOptionsDialog, NoControlCrossesItsGroupsFrameLine) {
    Open(Settings{});
    for (QGroupBox* group : dialog_->findChildren<QGroupBox*>()) {
        const int line = FrameLineRow(*group);
        for (QWidget* control : dialog_->findChildren<QWidget*>()) {
            // Only visible direct children of the dialog are checked, never group boxes, and a
            // control belongs to a group when its centre lies inside the group.
            if (qobject_cast<QGroupBox*>(control) || control->parentWidget() != dialog_.get() || control->isHidden()) continue;
            if (!group->geometry().contains(control->geometry().center())) continue;
            // A control must start strictly below the frame line.
            EXPECT_GT(control->y(), line) << control->objectName().toStdString() << " in "
                                          << group->objectName().toStdString();
        }
    }
}

TEST_F(ProgramOptionsDialog, BoxesUntickedAtOpeningDisableTheirControls) {
    Settings current;
    current.playSoundOnStart = false;
    current.alwaysPlayAgain = false;
    Open(current);
    // With both boxes unticked, the three sound controls and the play-time list are all greyed.
    for (const char* name : {"soundFile", "testSound", "browseSound", "playTime"})
        EXPECT_FALSE(Find<QWidget>(name)->isEnabled()) << name;

    Click("playSoundOnStart");
    // Ticking the sound box enables only the three sound controls; the play-time list follows the
    // other box.
    for (const char* name : {"soundFile", "testSound", "browseSound"})
        EXPECT_TRUE(Find<QWidget>(name)->isEnabled()) << name;
    Click("playSoundOnStart");
    EXPECT_FALSE(Find<QWidget>("soundFile")->isEnabled());
}

TEST_F(ProgramOptionsDialog, OutOfRangeValuesOpenAsTheirFallbacks) {
    Settings current;
    current.playSpeed = 0;
    current.playTime = 9;
    CProgramOptions& dialog = Open(current);
    // Play time 9 is past 6 and shows as Never Stop, and speed 0, below 1, shows as 2.
    EXPECT_EQ(Find<QComboBox>("playTime")->currentText(), "Never Stop");
    EXPECT_EQ(Find<QSlider>("speed")->value(), 2);
    EXPECT_EQ(dialog.Chosen(), current) << "nothing is chosen before OK";

    Click("ok");
    const Settings saved = dialog.Chosen();
    // OK stores the fallback that was shown, not the out-of-range value.
    EXPECT_EQ(saved.playTime, 6) << "no selection index is stored";
    EXPECT_EQ(saved.playSpeed, 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ProgramOptionsDialog, DefaultResetsEveryControlAndTheEnabling) {
    CProgramOptions& dialog = Open(NonDefaultSettings());
    Click("alwaysPlayAgain");  // disables the list; Default must enable it again
    Click("defaults");

    Settings expected;
    expected.playSpeed = 2;
    expected.alwaysHint = true;
    expected.minimizeToTray = false;
    expected.alwaysOnTop = true;
    expected.alwaysPlayAgain = true;
    expected.playTime = 6;
    expected.playSoundOnStart = false;
    expected.soundFile = "Tollivant.wav";
    expected.naturalCanasta = false;
    expected.meldImmediately = false;
    expected.gameAddress = "http://127.0.0.1:8824/games/canasta";
    // These are the values Default sets; playstyle is left as Settings has it.
    EXPECT_EQ(dialog.ControlValues(), expected);
    EXPECT_EQ(Find<QGroupBox>("speedGroup")->title(), "Play Speed        2  ");
    EXPECT_TRUE(Find<QComboBox>("playTime")->isEnabled());
    // Default unticks the sound box, so the sound field goes grey again.
    EXPECT_FALSE(Find<QLineEdit>("soundFile")->isEnabled());
    EXPECT_EQ(dialog.Chosen(), NonDefaultSettings()) << "nothing is chosen before OK";
}

// The dialog hands back what the user chose and writes no file: its owner
// saves and applies the choice.
TEST_F(ProgramOptionsDialog, OkHandsBackEveryValueFromTheControlsAndWritesNoFile) {
    Settings shown = NonDefaultSettings();
    shown.meldImmediately = true;  // no control shows it: it goes back as it came
    CProgramOptions& dialog = Open(shown);
    Click("naturalCanasta");
    Click("ok");

    Settings expected = shown;
    expected.naturalCanasta = false;
    EXPECT_EQ(dialog.Chosen(), expected);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The scratch folder must still be empty after OK.
    EXPECT_TRUE(QDir(dir_.path()).isEmpty()) << "the dialog wrote a file";
}

TEST_F(ProgramOptionsDialog, PlayToWinShowsAndChoosesTheWayOfPlaying) {
    // Playstyle 2 opens with the box ticked and 1 with it unticked; one click flips it, so 3 -
    // style gives the other value, 1 to 2 and 2 to 1.
    for (const std::int32_t style : {1, 2}) {
        Settings shown;
        shown.playstyle = style;
        CProgramOptions& dialog = Open(shown);
        EXPECT_EQ(Find<QCheckBox>("playToWin")->isChecked(), style == 2) << style;
        Click("playToWin");
        Click("ok");
        EXPECT_EQ(dialog.Chosen().playstyle, 3 - style) << style;
    }
}

// The box came into a dialog laid out to the template: it and the note that
// made room for it lie clear of every other control, even while the note
// gives its longest reason.
TEST_F(ProgramOptionsDialog, PlayToWinAndTheAddressNoteCoverNoOtherControl) {
    CProgramOptions& dialog = Open(NonDefaultSettings());
    dialog.show();
    // An address with a blank is refused on OK, which keeps the dialog open and fills the note
    // with its reason.
    Find<QLineEdit>("gameAddress")->setText("http://games .net/");
    Click("ok");
    for (const char* name : {"playToWin", "gameAddressNote"}) {
        const QWidget* placed = Find<QWidget>(name);
        ASSERT_TRUE(placed->isVisible()) << name;
        // Each one must lie fully inside the dialog and overlap no other visible direct child,
        // group boxes aside.
        EXPECT_TRUE(dialog.rect().contains(placed->geometry())) << name;
        for (const QWidget* other : dialog.findChildren<QWidget*>()) {
            if (other == placed || qobject_cast<const QGroupBox*>(other) || other->parentWidget() != &dialog ||
                !other->isVisible()) {
                continue;
            }
            EXPECT_FALSE(placed->geometry().intersects(other->geometry()))
                << name << " covers " << other->objectName().toStdString();
        }
    }
}

TEST_F(ProgramOptionsDialog, CancelAfterDefaultChoosesNothing) {
    CProgramOptions& dialog = Open(NonDefaultSettings());
    Click("defaults");
    Click("cancel");
    // Cancel leaves Chosen at the opening values even though Default changed the controls.
    EXPECT_EQ(dialog.Chosen(), NonDefaultSettings());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(ProgramOptionsDialog, UntickingAlwaysPlayAgainSelectsNeverStopAndTickingKeepsIt) {
    Open(NonDefaultSettings());  // play time 3
    auto* list = Find<QComboBox>("playTime");
    Click("alwaysPlayAgain");
    EXPECT_FALSE(list->isEnabled());
    // Index 6 is Never Stop, and it stays selected after the box is ticked again.
    EXPECT_EQ(list->currentIndex(), 6);
    Click("alwaysPlayAgain");
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->currentIndex(), 6);
}

TEST_F(ProgramOptionsDialog, ChoosingFourHoursTicksAlwaysPlayAgainAndIsSaved) {
    Settings current;
    current.playTime = 1;
    CProgramOptions& dialog = Open(current);
    auto* list = Find<QComboBox>("playTime");
    auto* again = Find<QCheckBox>("alwaysPlayAgain");
    again->setChecked(false);  // a state the list's own handler must repair
    list->setEnabled(true);
    // Down moves the list from index 1 to index 2, which reads "4 hour".
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentText(), "4 hour");
    EXPECT_TRUE(again->isChecked());

    Click("ok");
    const Settings saved = dialog.Chosen();
    EXPECT_EQ(saved.playTime, 2);
    EXPECT_TRUE(saved.alwaysPlayAgain);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ProgramOptionsDialog, SliderAtTheSlowEndShowsAndChoosesTen) {
    CProgramOptions& dialog = Open(Settings{});
    auto* slider = Find<QSlider>("speed");
    // End moves the slider to its maximum of 10, and the group title follows every change of
    // value.
    QTest::keyClick(slider, Qt::Key_End);
    EXPECT_EQ(slider->value(), 10);
    EXPECT_EQ(Find<QGroupBox>("speedGroup")->title(), "Play Speed        10  ");
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(Find<QGroupBox>("speedGroup")->title(), "Play Speed        9  ");
    QTest::keyClick(slider, Qt::Key_Right);
    // Right brings the value back to 10 before OK.
    Click("ok");
    EXPECT_EQ(dialog.Chosen().playSpeed, 10);
}

// The test button plays a file that is there, and for one that is not (or
// no name at all) plays nothing and says so beside "Play sound on startup";
// the line follows the field as it is typed.
TEST_F(ProgramOptionsDialog, TestPlaysAFileThatIsThereAndSaysWhenItIsMissing) {
    const std::string bell = dir_.filePath("bell.wav").toStdString();
    // A short file is written only so the path exists on disk.
    std::ofstream(bell) << "RIFF";
    Settings current;
    current.playSoundOnStart = true;
    current.soundFile = bell;
    Open(current);
    auto* note = Find<QLabel>("soundNote");
    EXPECT_TRUE(note->text().isEmpty());
    Click("testSound");
    EXPECT_EQ(player_.played, std::vector<std::string>{bell});

    const std::string gone = dir_.filePath("gone.wav").toStdString();
    Find<QLineEdit>("soundFile")->setText(QString::fromStdString(gone));
    // Typing a missing path sets the note at once, and its tooltip holds the full path.
    EXPECT_EQ(note->text(), "Sound file not found");
    EXPECT_EQ(note->toolTip().toStdString(), gone);
    Click("testSound");
    EXPECT_EQ(player_.played.size(), 1u) << "a missing file plays nothing";

    Find<QLineEdit>("soundFile")->setText(QString::fromStdString(bell));
    EXPECT_TRUE(note->text().isEmpty());
    // The file is removed after the note cleared, so the note returns only when Test is pressed:
    // the file is looked for again on each press.
    std::filesystem::remove(bell);
    Click("testSound");
    EXPECT_EQ(note->text(), "Sound file not found") << "looked for again when pressed";
    EXPECT_EQ(player_.played.size(), 1u);

    Find<QLineEdit>("soundFile")->clear();
    EXPECT_EQ(note->text(), "No sound file chosen");
    Click("testSound");
    EXPECT_EQ(player_.played.size(), 1u) << "an empty file name plays nothing";

    Click("playSoundOnStart");  // off: a missing file is no concern
    EXPECT_TRUE(note->text().isEmpty());
}

TEST_F(ProgramOptionsDialog, WithoutANotificationAreaMinimizeToTrayIsGreyedAndSaysWhy) {
    Settings current;
    current.minimizeToTray = true;
    Open(current, false);
    auto* box = Find<QCheckBox>("minimizeToTray");
    EXPECT_FALSE(box->isEnabled());
    // Without a tray the box is greyed, and its tooltip carries kNoTrayTip.
    EXPECT_EQ(box->toolTip(), QString(kNoTrayTip));
    Click("defaults");
    EXPECT_FALSE(box->isEnabled()) << "Default keeps it greyed";
    Click("ok");
    // Opened with minimize to tray on, a dialog without a tray still hands back false.
    EXPECT_FALSE(dialog_->Chosen().minimizeToTray);

    // Opening again replaces the dialog, this time with a tray.
    Open(current, true);
    EXPECT_TRUE(Find<QCheckBox>("minimizeToTray")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("minimizeToTray")->toolTip().isEmpty());
}

TEST_F(ProgramOptionsDialog, TheGameAddressIsShownEditedAndChosen) {
    CProgramOptions& dialog = Open(NonDefaultSettings());
    auto* address = Find<QLineEdit>("gameAddress");
    EXPECT_EQ(address->text(), "https://games.example.net/canasta");
    address->setText("  http://play.example.net:8080/games/canasta ");
    Click("ok");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Leading and trailing blanks are trimmed from the chosen address.
    EXPECT_EQ(dialog.Chosen().gameAddress, "http://play.example.net:8080/games/canasta");
}

// OK keeps the dialog open and writes nothing while the address is not a
// web address, and says why; editing the address clears the reason.
TEST_F(ProgramOptionsDialog, AnAddressThatIsNoWebPageIsRefusedWithTheReasonInTheDialog) {
    CProgramOptions& dialog = Open(NonDefaultSettings());
    dialog.show();
    auto* address = Find<QLineEdit>("gameAddress");
    auto* note = Find<QLabel>("gameAddressNote");
    // Each refused address keeps the dialog shown, puts GameAddressProblem's text in the note and
    // leaves Chosen at the opening settings.
    for (const char* bad : {"", "games/canasta", "file:///etc/passwd", "http://", "http://games .net/"}) {
        address->setText(bad);
        Click("ok");
        EXPECT_TRUE(dialog.isVisible()) << bad;
        EXPECT_EQ(note->text().toStdString(), GameAddressProblem(bad)) << bad;
        EXPECT_FALSE(note->text().isEmpty()) << bad;
        EXPECT_EQ(dialog.Chosen(), NonDefaultSettings()) << bad;
    }
    // Any edit of the address clears the note.
    QTest::keyClick(address, Qt::Key_A);
    EXPECT_TRUE(note->text().isEmpty());
}

TEST_F(ProgramOptionsDialog, BrowseShowsTheChosenFileAndCancellingChangesNothing) {
    Settings current;
    current.playSoundOnStart = true;
    Open(current);
    auto* edit = Find<QLineEdit>("soundFile");
    // A cancelled chooser leaves the field as it was, here the default sound file name.
    chosenFile_.clear();
    Click("browseSound");
    EXPECT_EQ(edit->text(), "Tollivant.wav");
    chosenFile_ = "/home/me/chime.wav";
    Click("browseSound");
    EXPECT_EQ(edit->text(), "/home/me/chime.wav");
}

}  // namespace
}  // namespace tovel::ui
