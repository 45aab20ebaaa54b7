#pragma once

// The Windows main window on a fake game desktop in virtual time, shown on
// the real (Wine) desktop, so that what it draws can be looked at and its
// geometry measured. Every reading, hint and text is the same on every run.
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake_desktop.h"
#include "platform/png_file.h"
#include "play/virtual_timers.h"
#include "play_fixture.h"
#include "settings/temp_dir.h"
#include "ui_rules/page_opener.h"
#include "ui_rules/sound_player.h"
#include "win32app/base_template_dlg.h"

namespace tovel::win32app::testing {

// The practice-table window on the fake desktop, as in the play tests.
inline constexpr Rect kGameWindow{120, 80, 945, 692};
inline constexpr Point kPageOrigin{1, 20};
inline constexpr std::uint32_t kStartTick = 100000;
inline constexpr std::uint32_t kSliceMs = 100;
inline constexpr std::uint32_t kHeartbeatMs = 500;

class RecordingPages final : public ui::PageOpener {
public:
    void Open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

// Runs the thread's pending window messages: what the program's message
// loop would do between timer events.
inline void PumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

class WindowRig {
public:
    // `ini` is the settings file's text; `frame` a picture of
    // tests/app_screens/frames the game window shows (empty: no game).
    explicit WindowRig(const std::string& ini, const std::string& frame = {}, int dpiSum = 192) {
        desktop.SetTick(kStartTick);
        timers.SetBeforeAdvance([this] { LetWorkerFinish(); });
        timers.SetAfterAdvance([this](std::uint32_t tick) { clock_.Set(tick); });
        if (!frame.empty()) OpenGame(frame);
        if (!ini.empty()) std::ofstream(dir_ / "Tollivant.ini") << ini;
        dialog = std::make_unique<CBaseTemplateDlg>(MainDialogHost{
            desktop, timers, timers, clock_, sound_, pages, {}, dir_ / "Tollivant.ini", dir_ / "reports", 7},
            dpiSum);
        timers.SetSink(&dialog->Assistant().Controller());
    }
    ~WindowRig() {
        LetWorkerFinish();
        timers.SetSink(nullptr);
        dialog.reset();
        PumpMessages();
    }

    bool Show() { return dialog->CreateModeless(); }
    std::filesystem::path IniFile() const { return dir_ / "Tollivant.ini"; }

    void OpenGame(const std::string& frame) {
        platform::FakeWindow w;
        w.className = "Chrome_WidgetWin_1";
        w.title = "Canasta - Chromium";
        w.outer = kGameWindow;
        w.client = Rect{kGameWindow.left + kPageOrigin.x, kGameWindow.top + kPageOrigin.y,
                        kGameWindow.left + kPageOrigin.x + 823, kGameWindow.top + kPageOrigin.y + 587};
        const std::string path = std::string(TOVEL_SCREENS_FRAMES) + "/" + frame + ".png";
        if (!platform::ReadPngFile(path, w.image)) ADD_FAILURE() << "cannot read " << path;
        desktop.SetForeground(desktop.AddWindow(w));
    }

    // Moves virtual time on, the window handling its messages after every
    // slice as it does between timer events.
    void Play(std::uint32_t ms) {
        for (std::uint32_t done = 0; done < ms; done += kSliceMs) {
            timers.RunFor(std::min(kSliceMs, ms - done));
            PumpMessages();
        }
    }
    bool Monitoring() const { return dialog->SkinText(play::FieldIndex(play::SkinField::kStatus)) == "Monitoring game..."; }
    bool FindGame() {
        for (std::uint32_t waited = 0; waited < 10000 && !Monitoring(); waited += kSliceMs) Play(kSliceMs);
        return Monitoring();
    }
    bool HintShown() const {
        for (Point marker : dialog->Display().Model().State().CurrentMarkers()) {
            if (marker != kNoPoint) return true;
        }
        return false;
    }
    bool ArrowShowing() const { return HintShown() && !dialog->Display().Model().State().BlinkPhase(); }

    platform::FakeDesktop desktop{Size{1280, 1024}};
    play::VirtualTimers timers{desktop};
    RecordingPages pages;
    std::unique_ptr<CBaseTemplateDlg> dialog;

private:
    // The engine's worker finishes within zero virtual time, so its
    // decisions never depend on the machine.
    void LetWorkerFinish() {
        if (dialog) play::testing::LetWorkerFinish(clock_, dialog->Assistant().Engine());
    }

    settings::test::TempDir dir_;
    play::testing::VirtualEngineClock clock_{kStartTick};
    ui::SilentSoundPlayer sound_;
};

}  // namespace tovel::win32app::testing
