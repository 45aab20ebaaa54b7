/*
 * Drives the main dialog CBaseTemplateDlg on a fake 1280×1024 desktop in virtual time, checking
 * its layout, the collapse and hint buttons, auto-play, the trace, menu commands, the options
 * dialog and the bug report. The fixture writes an optional INI file into a temporary folder,
 * builds the dialog and feeds the virtual timers to the dialog's controller; tests move time on
 * with RunFor. A modal window is answered by a zero-delay single-shot timer queued before the call
 * that opens it, because that timer fires inside the modal window's own event loop.
 */
#include "app/base_template_dlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "ui_rules/main_dialog_layout.h"
#include "ui_rules/view_trace.h"
#include "engine/engine_clock.h"
#include "platform/fake_desktop.h"
#include "settings/settings_store.h"
#include "play/virtual_timers.h"
#include "ui/bug_report_window.h"
#include "ui_rules/menu_model.h"
#include "ui_rules/page_opener.h"
#include "ui/sound_player.h"

namespace tovel::app {
namespace {

// Stores each requested sound path instead of playing it, so a test can check whether, and which,
// start-up sound was asked for.
class RecordingSound final : public ui::SoundPlayer {
public:
    void Play(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

// Stores each address instead of opening a browser, so menu commands can be checked without one.
class RecordingPages final : public ui::PageOpener {
public:
    void Open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

// The main window on a fake desktop with no browser, in virtual time; the
// settings come from an INI file the test writes (none: defaults).
class MainDialogTest : public ::testing::Test {
protected:
    // An empty ini writes no file, so the defaults apply; dpiSum chooses the layout, standard or
    // high resolution.
    void Build(const std::string& ini = {}, int dpiSum = ui::layout::kStandardDpiSum) {
        ASSERT_TRUE(dir.isValid());
        const std::filesystem::path iniFile = std::filesystem::path(dir.path().toStdString()) / "Tollivant.ini";
        if (!ini.empty()) std::ofstream(iniFile) << ini;
        // The bug report test checks that report folders land under this path.
        reports = std::filesystem::path(dir.path().toStdString()) / "reports";
        dialog = std::make_unique<CBaseTemplateDlg>(
            MainDialogHost{desktop, timers, timers, clock, sound, pages, targets, iniFile, reports, 7, trace});
        // The sink is the dialog's own controller, so it can only be set once the dialog exists.
        timers.SetSink(&dialog->Assistant().Controller());
        dialog->Initialise(dpiSum);
    }
    // The destructor body runs before any member is destroyed, and dialog, declared last, goes
    // first; clearing the sink here keeps timers from pointing at a destroyed controller.
    ~MainDialogTest() override { timers.SetSink(nullptr); }

    QTemporaryDir dir;
    platform::FakeDesktop desktop{Size{1280, 1024}};
    play::VirtualTimers timers{desktop};
    engine::SystemEngineClock clock;
    RecordingSound sound;
    RecordingPages pages;
    ui::PageTargets targets;
    std::filesystem::path reports;
    // Null means no trace; a test sets its own before calling Build.
    ui::ViewTrace* trace = nullptr;
    std::unique_ptr<CBaseTemplateDlg> dialog;
};

TEST_F(MainDialogTest, StartsWithCaptionLayoutTextsAndTheSettingsApplied) {
    Build();
    EXPECT_EQ(dialog->windowTitle(), QString("Canasta Tovel 4.6 - Web version"));
    // 227×328 is the client size at the standard DPI sum; a DPI sum of 240 gives 233×387 instead.
    EXPECT_EQ(dialog->ClientSize(), QSize(227, 328));
    // The client area starts where the window height minus the client height leaves off, that
    // space holding the menu bar.
    EXPECT_EQ(dialog->ClientArea().pos().y(), dialog->height() - 328) << "the client area sits below the menu bar";
    EXPECT_GT(dialog->ClientArea().pos().y(), 0);
    EXPECT_EQ(dialog->ShowHintButton().geometry(), QRect(15, 235, 94, 28));
    EXPECT_EQ(dialog->PlayHintButton().geometry(), QRect(15, 267, 94, 28));
    EXPECT_EQ(dialog->AutoPlayButton().geometry(), QRect(118, 235, 94, 28));
    EXPECT_EQ(dialog->CollapseButton().geometry(), QRect(118, 267, 94, 28));
    EXPECT_EQ(dialog->SkinText(2), QString("Games: 0"));
    EXPECT_EQ(dialog->SkinText(4), QString("Wins: 0"));
    EXPECT_TRUE(dialog->IsExpanded());
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));  // on by default
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(sound.played.empty());  // the start-up sound is off by default
    EXPECT_FALSE(dialog->windowIcon().isNull());
}

TEST_F(MainDialogTest, SettingsFileTurnsOffTopMostAndAsksForTheStartSound) {
    Build("[GENERAL]\nAlwaysOnTop:=0\n[SOUND]\nPlaySoundOnStart:=1\nSoundFile:=ding.wav\n");
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_EQ(sound.played.size(), 1u);
    // Found inside the played path, so the sound file name from the INI is used, whatever folder
    // precedes it.
    EXPECT_NE(sound.played[0].find("ding.wav"), std::string::npos) << sound.played[0];
}

TEST_F(MainDialogTest, HighResolutionScreensGetTheLargerWindowAndDisplay) {
    Build({}, 240);
    EXPECT_EQ(dialog->ClientSize(), QSize(233, 387));
    // At a DPI sum of 240 the display also takes its larger geometry.
    EXPECT_EQ(dialog->Display().geometry(), QRect(8, 11, 220, 180));
}

TEST_F(MainDialogTest, CollapseThenExpandRestoresSizeAndLayout) {
    Build();
    dialog->show();
    const QSize size = dialog->size();
    const QPoint showHint = dialog->ShowHintButton().pos();
    const QPoint collapse = dialog->CollapseButton().pos();

    dialog->CollapseButton().click();
    EXPECT_FALSE(dialog->IsExpanded());
    // Collapsing shrinks the height by 232, the same number CollapsedOffset reports, and every
    // button moves up by that amount.
    EXPECT_EQ(dialog->size(), QSize(size.width(), size.height() - 232));
    EXPECT_EQ(dialog->ShowHintButton().pos(), showHint - QPoint(0, 232));
    EXPECT_EQ(dialog->CollapseButton().pos(), collapse - QPoint(0, 232));
    EXPECT_TRUE(dialog->Display().isHidden());
    EXPECT_FALSE(dialog->ShowHintButton().isEnabled());
    EXPECT_EQ(dialog->CollapsedOffset(), 232);
    timers.RunFor(1000);  // the heartbeat redraws the buttons' states
    EXPECT_FALSE(dialog->ShowHintButton().isEnabled());

    dialog->CollapseButton().click();
    EXPECT_TRUE(dialog->IsExpanded());
    // A second click restores the exact size and positions, so collapse and expand are inverses.
    EXPECT_EQ(dialog->size(), size);
    EXPECT_EQ(dialog->ShowHintButton().pos(), showHint);
    EXPECT_EQ(dialog->CollapseButton().pos(), collapse);
    EXPECT_FALSE(dialog->Display().isHidden());
    EXPECT_TRUE(dialog->ShowHintButton().isEnabled());
}

TEST_F(MainDialogTest, ExpandingWhileAutoPlayRunsLeavesShowHintDisabled) {
    Build();
    dialog->OnCollapse();
    dialog->Assistant().State().autoPlayOn = true;
    dialog->ShowAutoPlayState(true);
    // This second OnCollapse expands while auto-play is on, so Show hint stays disabled, unlike
    // the plain expand above.
    dialog->OnCollapse();
    EXPECT_TRUE(dialog->IsExpanded());
    EXPECT_FALSE(dialog->ShowHintButton().isEnabled());
}

TEST_F(MainDialogTest, AutoPlayWithoutAGameStaysOff) {
    Build();
    dialog->AutoPlayButton().click();
    timers.RunFor(1000);
    // The fake desktop shows no game, so the auto-play click must not leave auto-play switched on.
    EXPECT_FALSE(dialog->Assistant().State().autoPlayOn);
    EXPECT_TRUE(dialog->PlayHintButton().isEnabled());
}

TEST_F(MainDialogTest, EnterPressesShowHint) {
    Build();
    dialog->show();
    QSignalSpy showHint(&dialog->ShowHintButton(), &QPushButton::clicked);
    QSignalSpy autoPlay(&dialog->AutoPlayButton(), &QPushButton::clicked);
    // Return reaches the default button: Show hint fires once, Auto play not at all.
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(showHint.count(), 1);
    EXPECT_EQ(autoPlay.count(), 0);
}

TEST_F(MainDialogTest, HeartbeatWritesTheSearchStatusWithNoGame) {
    Build();
    // Enough virtual time for the heartbeat to write the search status into field 0.
    timers.RunFor(1200);
    EXPECT_EQ(dialog->SkinText(0), QString("Game Not Found"));
}

TEST_F(MainDialogTest, TraceHearsWhatTheWindowShows) {
    std::ostringstream out;
    ui::StreamViewTrace stream(out);
    trace = &stream;
    Build();
    timers.RunFor(1200);
    dialog->ShowAutoPlayState(true);
    dialog->ShowAutoPlayState(false);
    // A number past the skin's fields, which only a cast can make, is refused untraced.
    dialog->SetSkinText(static_cast<play::SkinField>(6), std::string_view("no such field"));
    // In order: the two texts set while building, the status from the heartbeat, then the two
    // auto-play changes; the refused field 6 adds nothing.
    EXPECT_EQ(out.str(),
              "text 2: Games: 0\n"
              "text 4: Wins: 0\n"
              "text 0: Game Not Found\n"
              "auto-play: on\n"
              "auto-play: off\n");
}

TEST_F(MainDialogTest, MinimiseToTrayWithoutATrayLeavesTheWindowOnTheTaskBar) {
    Build("[GENERAL]\nMinimizeToTray:=1\n");
    // Only without a notification area is hiding to the tray expected to fall back to the task
    // bar.
    if (dialog->TrayAvailable()) GTEST_SKIP() << "this platform has a notification area";
    dialog->show();
    dialog->HideToTray();  // as the controller would 100 ms after a minimise
    dialog->showMinimized();
    timers.RunFor(500);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(MainDialogTest, WebCanastaOpensTheLocalPracticeTableByDefault) {
    Build();
    dialog->OnMenuCommand(ui::kIdWebCanasta);
    // No gameaddress in the settings, so this built-in local address is used.
    EXPECT_EQ(pages.opened, std::vector<std::string>{"http://127.0.0.1:8824/games/canasta"});
}

// The menu bar holds Options, Rooms and Help with their items in order, and
// its actions reach the same commands as the right-click menu.
TEST_F(MainDialogTest, MenuBarListsTheMenusAndItsActionsRunTheCommands) {
    Build();
    auto* bar = dialog->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisibleTo(dialog.get()));
    // The bar's last row is directly above the client area's first, with no gap between them.
    EXPECT_EQ(bar->geometry().bottom() + 1, dialog->ClientArea().pos().y());
    QStringList titles;
    for (QAction* menu : bar->actions()) titles << menu->text();
    EXPECT_EQ(titles, (QStringList{"Options", "Rooms", "Help"}));
    QStringList rooms;
    for (QAction* item : bar->actions()[1]->menu()->actions()) rooms << item->text();
    EXPECT_EQ(rooms, QStringList{"Web Canasta"});
    // The single item under Rooms runs the same command as OnMenuCommand with kIdWebCanasta.
    bar->actions()[1]->menu()->actions()[0]->trigger();
    EXPECT_EQ(pages.opened, std::vector<std::string>{"http://127.0.0.1:8824/games/canasta"});
}

TEST_F(MainDialogTest, MenuCommandsOpenPagesRestoreAndExit) {
    // A gameaddress in the settings replaces the built-in address that Web Canasta opens.
    Build("[GAME]\ngameaddress=http://game.test/games/canasta\n");
    dialog->show();
    dialog->OnMenuCommand(ui::kIdWebCanasta);
    ASSERT_EQ(pages.opened.size(), 1u);
    EXPECT_EQ(pages.opened[0], "http://game.test/games/canasta");

    dialog->OnMenuCommand(0);       // a separator
    dialog->OnMenuCommand(12345);   // no menu has it
    // Neither command opens a page, so only the first address is recorded.
    EXPECT_EQ(pages.opened.size(), 1u);

    dialog->hide();
    dialog->OnMenuCommand(ui::kIdRestore);
    EXPECT_TRUE(dialog->isVisible());

    // Exit must finish the dialog exactly once and leave it hidden.
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    dialog->OnMenuCommand(ui::kIdExit);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
}

// Help > Instructions and Help > Website show the guide in the program;
// neither goes to the browser.
TEST_F(MainDialogTest, HelpCommandsShowTheUserGuideInTheProgram) {
    // A minimal guide whose second heading is looked for in the browser's text below.
    std::ofstream(dir.filePath("user-guide.md").toStdString()) << "# Canasta Tovel user guide\n\n## First steps\n";
    targets.userGuide = dir.filePath("user-guide.md").toStdString();
    Build();
    for (const int id : {ui::kIdInstructions, ui::kIdWebsite}) {
        dialog->OnMenuCommand(id);
        ASSERT_NE(dialog->UserGuide(), nullptr) << id;
        EXPECT_TRUE(dialog->UserGuide()->isVisible()) << id;
        EXPECT_TRUE(dialog->UserGuide()->Browser().toPlainText().contains("First steps")) << id;
        // Closed before the next command so that command alone has to show it again.
        dialog->UserGuide()->close();
    }
    EXPECT_TRUE(pages.opened.empty());
}

// Without a guide the command says so instead of doing nothing.
TEST_F(MainDialogTest, InstructionsWithoutAGuideSaySoInAMessage) {
    Build();  // no guide found: the path is empty
    QString said;
    // Queued before the call: the message box's own event loop runs it, reads the text and
    // accepts, so OnMenuCommand can return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            said = box->text();
            box->accept();
        }
    });
    dialog->OnMenuCommand(ui::kIdInstructions);
    EXPECT_TRUE(said.contains("not found")) << said.toStdString();
    // The guide window may not exist at all, or exist but stay hidden.
    EXPECT_TRUE(dialog->UserGuide() == nullptr || !dialog->UserGuide()->isVisible());
}

// The user, in the options dialog about to open, unticks "always on top"
// and presses OK.
void UntickAlwaysOnTopAndPressOk() {
    // Unticks every check box whose text contains "top", in any case, then presses OK.
    QTimer::singleShot(0, [] {
        auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!options) return;
        for (QCheckBox* box : options->findChildren<QCheckBox*>()) {
            if (box->text().contains("top", Qt::CaseInsensitive)) box->setChecked(false);
        }
        options->accept();
    });
}

TEST_F(MainDialogTest, OptionsOkReloadsTheSettingsAndFollowsAlwaysOnTop) {
    Build();
    dialog->show();
    ASSERT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    UntickAlwaysOnTopAndPressOk();
    // Returns once the queued timer has accepted the options dialog.
    dialog->OnProgramOptions();
    EXPECT_FALSE(dialog->Assistant().State().settings.alwaysOnTop);
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Qt hides a widget whose window flags change, so the dialog has to be shown again after
    // dropping the stays-on-top flag.
    EXPECT_TRUE(dialog->isVisible());
}

// OK on the options dialog as the user leaves it, untouched.
void PressOkOnTheOptions() {
    QTimer::singleShot(0, [] {
        if (auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget())) options->accept();
    });
}

// A play-time limit that ran out switches "always play again" off for the
// game in progress. The options dialog shows, and OK saves, what the user
// chose, not that.
TEST_F(MainDialogTest, OptionsSaveTheUsersChoiceNotWhatThePlayCycleChanged) {
    // PlayTime 0 with AlwaysPlayAgain 1 is the user's saved choice, which the change below must
    // not overwrite.
    Build("[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=0\n");
    dialog->Assistant().State().settings.alwaysPlayAgain = false;  // as the limit's timer does
    PressOkOnTheOptions();
    dialog->OnProgramOptions();
    // Read back from the file, not from the dialog, so this is what was really written.
    const settings::Settings saved = settings::LoadSettings(dir.filePath("Tollivant.ini").toStdString());
    EXPECT_TRUE(saved.alwaysPlayAgain);
    EXPECT_EQ(saved.playTime, 0);
    EXPECT_EQ(dialog->Assistant().State().settings, saved) << "the choice is applied as saved";
    std::ifstream file(dir.filePath("Tollivant.ini").toStdString());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // None of these keys was in the INI; finding them with their defaults shows the whole set is
    // written, not just the changed keys.
    for (const char* line : {"PlaySpeed:=2", "AlwaysHint:=1", "MinimizeToTray:=0", "AlwaysOnTop:=1", "PlaySoundOnStart:=0",
                             "SoundFile:=Tollivant.wav", "naturalcanasta=0", "meldimmediately=0"}) {
        EXPECT_NE(text.find(line), std::string::npos) << "every key is written: " << line << " in\n" << text;
    }
}

// A settings file that cannot be written keeps the choice for this run.
TEST_F(MainDialogTest, OptionsThatCannotBeSavedStillApplyUntilTheProgramEnds) {
    // A folder at the file's path makes the settings file impossible to write.
    std::filesystem::create_directory(dir.filePath("Tollivant.ini").toStdString());  // in the file's way
    Build();
    UntickAlwaysOnTopAndPressOk();
    dialog->OnProgramOptions();
    EXPECT_FALSE(dialog->Assistant().State().settings.alwaysOnTop);
    // Still a folder: the failed save replaced nothing.
    EXPECT_TRUE(std::filesystem::is_directory(dir.filePath("Tollivant.ini").toStdString()));
    // And the dialog opens on that choice next time.
    bool shownUnticked = false;
    QTimer::singleShot(0, [&] {
        auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!options) return;
        for (QCheckBox* box : options->findChildren<QCheckBox*>()) {
            if (box->text().contains("top", Qt::CaseInsensitive)) shownUnticked = !box->isChecked();
        }
        // Rejected, so this second opening changes nothing.
        options->reject();
    });
    dialog->OnProgramOptions();
    EXPECT_TRUE(shownUnticked);
}

TEST_F(MainDialogTest, OptionsCancelChangesNothing) {
    Build();
    QTimer::singleShot(0, [] {
        if (auto* options = qobject_cast<QDialog*>(QApplication::activeModalWidget())) options->reject();
    });
    dialog->OnProgramOptions();
    EXPECT_TRUE(dialog->Assistant().State().settings.alwaysOnTop);
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Cancel writes no file, and Build wrote none either.
    EXPECT_FALSE(std::filesystem::exists(dir.filePath("Tollivant.ini").toStdString()));
}

TEST_F(MainDialogTest, BugReportPausesMonitoringWhileOpenAndSavesEveryPart) {
    // PlaySpeed 4 is not the default, so finding it in the report's copy shows the settings file
    // itself was copied.
    Build("[SPEED]\nPlaySpeed:=4\n");
    bool openMeanwhile = false;
    ui::BugReportResult saved;
    QTimer::singleShot(0, [&] {
        auto* report = qobject_cast<ui::BugReportWindow*>(QApplication::activeModalWidget());
        if (!report) return;
        // Read while the report's modal loop is still running.
        openMeanwhile = dialog->IsBugReportOpen();
        saved = report->Save();
        report->accept();
    });
    dialog->OnMenuCommand(ui::kIdSendBugReport);
    EXPECT_TRUE(openMeanwhile);
    EXPECT_FALSE(dialog->IsBugReportOpen());
    EXPECT_EQ(dialog->SkinText(3), QString(" "));
    ASSERT_TRUE(saved.ok) << saved.error;
    // Each report gets its own folder directly under the reports path from Build.
    EXPECT_EQ(saved.folder.parent_path(), reports);
    for (const char* file : {ui::kReadingFile, ui::kDecisionFile, ui::kSettingsFile, ui::kVersionFile, ui::kNoCaptureFile}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(saved.folder / file)) << file;
    }
    std::ifstream settingsCopy(saved.folder / ui::kSettingsFile);
    std::string settingsText((std::istreambuf_iterator<char>(settingsCopy)), std::istreambuf_iterator<char>());
    EXPECT_NE(settingsText.find("PlaySpeed:=4"), std::string::npos) << settingsText;
}

}  // namespace
}  // namespace tovel::app
