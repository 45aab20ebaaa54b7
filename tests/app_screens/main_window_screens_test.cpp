// The main window and the options dialog as the X server shows them,
// compared with committed pictures (expected/*.png). The window is a real
// window on a private Xvfb; the game it watches is a practice-table frame
// (frames/, copies of two of the play tests' frames, so that re-capturing
// those leaves these pictures alone) on a fake desktop in virtual time, so
// every reading, hint and text is the same on every run.
//
// Re-make the pictures after an intended change of the look:
//   TOVEL_UPDATE_SCREENS=1 build/release/tests/app_screens/app_screens_tests
// then look at every changed picture before committing it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/base_template_dlg.h"
#include "expected_screens.h"
#include "platform/fake_desktop.h"
#include "platform/png_file.h"
#include "platform/x11_desktop.h"
#include "play/virtual_timers.h"
#include "play_fixture.h"
#include "ui/program_options.h"
#include "window_capture.h"

namespace tovel::app {
namespace {

// A pixel differs when a channel is off by more than 40 of 255; up to
// 0.02 % of the pixels may (14 of the main window's 74 456). One digit of a
// text changed is about 30 pixels, the hint arrow about 240.
constexpr screens::Tolerance kTolerance{40, 0.0002};

// The practice-table window on the fake desktop, as in the play tests.
constexpr Rect kGameWindow{120, 80, 945, 692};
constexpr Point kPageOrigin{1, 20};
constexpr std::uint32_t kStartTick = 100000;
// Where the main window goes on the X screen: room on every side for the
// options dialog, which Qt centres over it.
constexpr QPoint kWindowPlace{420, 300};
// Where the X pointer waits: over no window, so no hover look shows.
constexpr Point kPointerPark{1279, 1023};
constexpr std::uint32_t kSliceMs = 100;
constexpr std::uint32_t kHeartbeatMs = 500;

class SilentSound final : public ui::SoundPlayer {
public:
    void Play(const std::string&) override {}
};

class NoPages final : public ui::PageOpener {
public:
    void Open(const std::string&) override {}
};

class MainWindowScreens;

// One picture: the settings file, the practice-table frame the game window
// shows (none: no game window), and what the user and the clock do before
// the picture is taken.
struct Scene {
    const char* name;
    const char* ini;
    const char* frame;
    void (*act)(MainWindowScreens&);
};

class MainWindowScreens : public ::testing::TestWithParam<Scene> {
public:
    void SetUp() override {
        x11_ = platform::X11Desktop::Open();
        ASSERT_TRUE(x11_) << "cannot open " << std::getenv("DISPLAY");
        x11_->MoveCursor(kPointerPark);
        desktop.SetTick(kStartTick);
        timers.SetBeforeAdvance([this] { LetWorkerFinish(); });
        timers.SetAfterAdvance([this](std::uint32_t tick) { clock_.Set(tick); });
        const Scene& scene = GetParam();
        if (*scene.frame != '\0') OpenGame(scene.frame);
        Build(scene.ini);
        dialog->move(kWindowPlace);
        dialog->show();
        dialog->activateWindow();
        platform::Bitmap ignored;
        std::string why;
        ASSERT_TRUE(screens::CaptureSettled(*x11_, *dialog, ignored, why)) << "the main window never settled: " << why;
    }

    void TearDown() override {
        LetWorkerFinish();
        timers.SetSink(nullptr);
        dialog.reset();
        // Gone from the screen before the next scene shows its window.
        screens::Flush();
    }

    // Puts the game window, showing one of frames/, on the fake desktop.
    void OpenGame(const std::string& frame) {
        platform::FakeWindow w;
        w.className = "Chromium";
        w.instanceName = "127.0.0.1__games_canasta";
        w.title = "Canasta - Chromium";
        w.outer = kGameWindow;
        w.client = Rect{kGameWindow.left + kPageOrigin.x, kGameWindow.top + kPageOrigin.y,
                        kGameWindow.left + kPageOrigin.x + 823, kGameWindow.top + kPageOrigin.y + 587};
        const std::string path = std::string(TOVEL_SCREENS_FRAMES) + "/" + frame + ".png";
        ASSERT_TRUE(platform::ReadPngFile(path, w.image)) << "cannot read " << path;
        desktop.SetForeground(desktop.AddWindow(w));
    }

    // Moves virtual time on the way the program's event loop would: the
    // window paints after every slice, as it does between timer events.
    void Play(std::uint32_t ms) {
        for (std::uint32_t done = 0; done < ms && !HasFatalFailure(); done += kSliceMs) {
            timers.RunFor(std::min(kSliceMs, ms - done));
            screens::Flush();
        }
    }

    // Plays until the game is being monitored.
    void FindGame() {
        for (std::uint32_t waited = 0; waited < 10000 && !Monitoring(); waited += kSliceMs) Play(kSliceMs);
        ASSERT_TRUE(Monitoring()) << "status " << dialog->SkinText(play::FieldIndex(play::SkinField::kStatus)).toStdString();
    }
    bool Monitoring() const { return dialog->SkinText(play::FieldIndex(play::SkinField::kStatus)) == "Monitoring game..."; }

    // The display holds a marker: a hint is being shown.
    bool HintShown() const {
        for (Point marker : dialog->Display().State().CurrentMarkers()) {
            if (marker != kNoPoint) return true;
        }
        return false;
    }
    // A paint now draws the arrow: with "always hint" the arrow blinks, one
    // beat per reading, so the heartbeat count picks the phase.
    bool ArrowShowing() const { return HintShown() && !dialog->Display().State().BlinkPhase(); }

    // Compares what the X server shows of `window` with the scene's picture.
    void Check(QWidget& window) {
        checked = true;
        platform::Bitmap shown;
        std::string why;
        ASSERT_TRUE(screens::CaptureSettled(*x11_, window, shown, why)) << GetParam().name << ": " << why;
        EXPECT_TRUE(screens::MatchesExpected(GetParam().name, shown, screens::ConfiguredFolders(), kTolerance));
    }

    platform::FakeDesktop desktop{Size{1280, 1024}};
    play::VirtualTimers timers{desktop};
    std::unique_ptr<CBaseTemplateDlg> dialog;
    bool checked = false;

private:
    void Build(const std::string& ini) {
        ASSERT_TRUE(dir_.isValid());
        const std::filesystem::path root(dir_.path().toStdString());
        if (!ini.empty()) std::ofstream(root / "Tollivant.ini") << ini;
        dialog = std::make_unique<CBaseTemplateDlg>(
            MainDialogHost{desktop, timers, timers, clock_, sound_, pages_, {}, root / "Tollivant.ini", root / "reports", 7});
        timers.SetSink(&dialog->Assistant().Controller());
        // As the program does: the screen's resolution picks the layout.
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        dialog->Initialise(static_cast<int>(screen->logicalDotsPerInchX() + screen->logicalDotsPerInchY()));
    }

    // The engine's worker finishes within zero virtual time (see
    // VirtualEngineClock), so its decisions never depend on the machine.
    void LetWorkerFinish() {
        if (!dialog) return;
        ASSERT_TRUE(play::testing::LetWorkerFinish(clock_, dialog->Assistant().Engine()))
            << "the engine's worker never finished";
    }

    std::unique_ptr<platform::X11Desktop> x11_;
    play::testing::VirtualEngineClock clock_{kStartTick};
    SilentSound sound_;
    NoPages pages_;
    QTemporaryDir dir_;
};

// Show Hint with "always hint" off, the state before it already on
// screen: the arrow shows until the next reading takes it away, so no
// reading may come before the capture.
void ShowHint(MainWindowScreens& s) {
    s.FindGame();
    ASSERT_FALSE(s.HintShown());
    s.dialog->ShowHintButton().click();
    ASSERT_TRUE(s.timers.RunUntil([&s] { return s.HintShown(); }, 10000)) << "no hint";
    s.Check(*s.dialog);
    EXPECT_TRUE(s.HintShown()) << "a reading came before the capture";
}

constexpr const char* kNoAlwaysHint = "[GENERAL]\nAlwaysHint:=0\n";

const Scene kScenes[] = {
    {"no_game", "", "", [](MainWindowScreens& s) { s.Play(1200); }},
    // "Always hint" is on by default: the arrow blinks over the miniature.
    {"monitoring", "", "table-buttons",
     [](MainWindowScreens& s) {
         s.FindGame();
         for (int beat = 0; beat < 4 && !s.ArrowShowing(); ++beat) s.Play(kHeartbeatMs);
         ASSERT_TRUE(s.ArrowShowing()) << "the arrow never showed";
         s.Check(*s.dialog);
         EXPECT_TRUE(s.ArrowShowing()) << "a reading came before the capture";
     }},
    {"collapsed", "", "",
     [](MainWindowScreens& s) {
         s.Play(kHeartbeatMs);
         s.dialog->CollapseButton().click();
         s.Play(kHeartbeatMs);
     }},
    // The clock is on from a minute after the start; the game opens only
    // then, which spares a minute of table readings. Auto-play gives no
    // hints and, with "always hint" off, monitoring gave none before it
    // either: the picture is the same as a while into play with it on.
    {"playing", kNoAlwaysHint, "",
     [](MainWindowScreens& s) {
         s.timers.RunFor(60000);
         s.OpenGame("table-buttons");
         s.FindGame();
         s.dialog->AutoPlayButton().click();
         ASSERT_TRUE(s.dialog->Assistant().State().autoPlayOn);
         s.Play(1200);  // the first step and a tick of the clock
         ASSERT_TRUE(s.dialog->Assistant().State().autoPlayOn);
         ASSERT_FALSE(s.HintShown());
     }},
    {"show_hint_table", kNoAlwaysHint, "table-buttons", ShowHint},
    {"show_hint_element", kNoAlwaysHint, "message-box", ShowHint},
    {"options", "", "",
     [](MainWindowScreens& s) {
         // Runs inside the dialog's own event loop, which only closing it ends.
         QTimer::singleShot(0, [&s] {
             auto* options = s.dialog->findChild<ui::CProgramOptions*>();
             if (options == nullptr) {
                 ADD_FAILURE() << "no options dialog";
                 return;
             }
             s.Check(*options);
             options->reject();
         });
         s.dialog->OnProgramOptions();
     }},
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

TEST_P(MainWindowScreens, LooksAsCommitted) {
    GetParam().act(*this);
    if (!checked && !HasFatalFailure()) Check(*dialog);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MainWindowScreens, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tovel::app
