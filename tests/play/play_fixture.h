#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/engine_alerts.h"
#include "engine/engine_clock.h"
#include "platform/fake_desktop.h"
#include "platform/png_file.h"
#include "play/assistant.h"
#include "play/play_view.h"
#include "play/virtual_timers.h"

namespace tovel::play::testing {

using platform::InputEvent;
using Kind = platform::InputEvent::Kind;

// Everything the play cycle showed, with the virtual tick it showed it at.
class RecordingView final : public PlayView {
public:
    struct Text {
        std::uint32_t tick;
        SkinField field;
        std::string text;
    };
    struct Reading {
        std::uint32_t tick;
        engine::StatusLine line;
    };
    struct Hint {
        std::uint32_t tick;
        engine::ActionList actions;
    };
    struct Switch {
        std::uint32_t tick;
        bool on;
    };
    struct Told {
        std::uint32_t tick;
        Notice notice;
    };

    explicit RecordingView(platform::Desktop& desktop) : desktop_(desktop) {}

    void SetSkinText(SkinField field, std::string_view text) override {
        texts.push_back({desktop_.TickCount(), field, std::string(text)});
    }
    void ShowAutoPlayState(bool on) override { autoPlayShown.push_back({desktop_.TickCount(), on}); }
    void SetScreenFlags(const engine::StatusLine& line) override { readings.push_back({desktop_.TickCount(), line}); }
    void SetHint(const engine::ActionList& actions) override { hints.push_back({desktop_.TickCount(), actions}); }
    void ShowNotice(Notice notice) override { notices.push_back({desktop_.TickCount(), notice}); }
    void HideToTray() override { ++hiddenToTray; }
    bool IsBugReportOpen() const override { return bugReportOpen; }
    bool IsOnAutoPlayButton(Point screen) const override { return autoPlayButton.Contains(screen); }

    // The last text of a field, "" when never written.
    std::string Last(SkinField field) const {
        for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
            if (it->field == field) return it->text;
        }
        return {};
    }
    std::vector<Text> Of(SkinField field) const {
        std::vector<Text> out;
        for (const Text& t : texts) {
            if (t.field == field) out.push_back(t);
        }
        return out;
    }

    std::vector<Text> texts;
    std::vector<Switch> autoPlayShown;
    std::vector<Reading> readings;
    std::vector<Hint> hints;
    std::vector<Told> notices;
    int hiddenToTray = 0;
    bool bugReportOpen = false;
    Rect autoPlayButton{1100, 900, 1180, 930};  // screen coordinates

private:
    platform::Desktop& desktop_;
};

// The engine's clock in virtual time. The worker is held at its first look
// at the clock until the test lets it go, and the test lets it go only
// before virtual time moves on: so a decision that starts the worker is
// always still thinking when the play cycle looks, and the worker has always
// finished within zero virtual time.
class VirtualEngineClock final : public engine::EngineClock {
public:
    static constexpr std::uint32_t kEpochSeconds = 1700000000;

    explicit VirtualEngineClock(std::uint32_t tick) : tick_(tick), owner_(std::this_thread::get_id()) {}

    std::uint32_t TickCount() const override { return tick_.load(); }
    std::uint32_t Seconds() const override {
        if (std::this_thread::get_id() != owner_) {
            std::unique_lock<std::mutex> lock(mutex_);
            gate_.wait(lock, [this] { return open_; });
        }
        return kEpochSeconds + tick_.load() / 1000;
    }

    void Set(std::uint32_t tick) { tick_ = tick; }
    void Open(bool open) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            open_ = open;
        }
        gate_.notify_all();
    }

private:
    std::atomic<std::uint32_t> tick_;
    std::thread::id owner_;
    mutable std::mutex mutex_;
    mutable std::condition_variable gate_;
    bool open_ = false;
};

// Lets `engine`'s worker, held by `clock`, run to its end within zero
// virtual time. False when it was still thinking after 20 s of real time.
inline bool LetWorkerFinish(VirtualEngineClock& clock, const engine::Engine& engine) {
    if (!engine.Thinking()) return true;
    clock.Open(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (engine.Thinking() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    clock.Open(false);
    return !engine.Thinking();
}

class CountingConflicts final : public screen::ConflictReporter {
public:
    void ReportConflict() override { ++reported; }
    int reported = 0;
};

// The assistant on a fake desktop in virtual time, beside a browser window
// in app mode that shows the committed practice-table frames (826 × 613,
// page at (1, 20) inside) at (120, 80) of a 1280 × 1024 screen, in front.
// Nothing runs until Start().
class PlayFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kStartTick = 100000;
    static constexpr Rect kWindowRect{120, 80, 945, 692};
    static constexpr Point kPageOrigin{1, 20};

    PlayFixture() {
        desktop.SetTick(kStartTick);
        window = OpenWindow(kWindowRect);
        Show("01-lobby");
        timers.SetBeforeAdvance([this] { LetWorkerFinish(); });
        timers.SetAfterAdvance([this](std::uint32_t tick) { clock.Set(tick); });
    }
    ~PlayFixture() override {
        clock.Open(true);
        while (assistant.Engine().Thinking()) std::this_thread::yield();
        timers.SetSink(nullptr);
    }

    // An app-mode browser window named after its page, as on X11.
    platform::WindowId OpenWindow(const Rect& outer) {
        platform::FakeWindow w;
        w.className = "Chromium";
        w.instanceName = "127.0.0.1__games_canasta";
        w.title = "Canasta - Chromium";
        w.outer = outer;
        w.client = Rect{outer.left + kPageOrigin.x, outer.top + kPageOrigin.y, outer.left + kPageOrigin.x + 823,
                        outer.top + kPageOrigin.y + 587};
        const platform::WindowId id = desktop.AddWindow(w);
        desktop.SetForeground(id);
        return id;
    }

    // A terminal the user switches to; it takes the focus.
    platform::WindowId OpenOtherWindow() {
        platform::FakeWindow w;
        w.className = "XTerm";
        w.title = "shell";
        w.outer = {0, 0, 300, 200};
        const platform::WindowId id = desktop.AddWindow(w);
        desktop.SetForeground(id);
        return id;
    }

    // Shows a committed frame, e.g. "04-table-draw", in the game window.
    void Show(const std::string& frame) {
        auto it = frames_.find(frame);
        if (it == frames_.end()) {
            platform::Bitmap bitmap;
            const std::string path = std::string(TOVEL_FIXTURE_DIR) + "/" + frame + ".png";
            if (!platform::ReadPngFile(path, bitmap)) ADD_FAILURE() << "cannot read " << path;
            it = frames_.emplace(frame, std::move(bitmap)).first;
        }
        if (platform::FakeWindow* w = desktop.Window(window)) w->image = it->second;
        shown = frame;
    }

    void Start() {
        timers.SetSink(&assistant.Controller());
        assistant.Start();
    }
    // Starts and runs the heartbeat until it has found the game area.
    void StartAndFindGame() {
        Start();
        ASSERT_TRUE(RunUntil([this] { return view.Last(SkinField::kStatus) == "Monitoring game..."; }, 10000))
            << "status " << view.Last(SkinField::kStatus);
    }
    void RunFor(std::uint32_t ms) { timers.RunFor(ms); }
    bool RunUntil(const std::function<bool()>& done, std::uint32_t limitMs) { return timers.RunUntil(done, limitMs); }
    std::uint32_t Now() { return desktop.TickCount(); }

    settings::ProgramState& State() { return assistant.State(); }
    PlayController& Controller() { return assistant.Controller(); }
    std::vector<InputEvent> Presses() const {
        std::vector<InputEvent> out;
        for (const InputEvent& e : desktop.Events()) {
            if (e.kind == Kind::ButtonDown || e.kind == Kind::ButtonUp) out.push_back(e);
        }
        return out;
    }
    // Ticks of the play steps after `tick`: while auto-play runs, only the
    // steps show readings.
    std::vector<std::uint32_t> ReadingTicksAfter(std::uint32_t tick) const {
        std::vector<std::uint32_t> out;
        for (const auto& r : view.readings) {
            if (r.tick > tick) out.push_back(r.tick);
        }
        return out;
    }

    platform::FakeDesktop desktop{Size{1280, 1024}};
    VirtualTimers timers{desktop};
    RecordingView view{desktop};
    CountingConflicts conflicts;
    engine::SilentAlerts alerts;
    VirtualEngineClock clock{kStartTick};
    Assistant assistant{AssistantHost{desktop, timers, timers, view, conflicts, alerts, clock}, settings::Settings{}, 11};
    platform::WindowId window = platform::kNoWindow;
    std::string shown;
    // While set, the engine's worker is kept from finishing even as virtual
    // time moves on.
    bool holdWorker = false;

private:
    void LetWorkerFinish() {
        if (holdWorker) return;
        if (!testing::LetWorkerFinish(clock, assistant.Engine())) ADD_FAILURE() << "the engine's worker never finished";
    }

    std::map<std::string, platform::Bitmap> frames_;
};

}  // namespace tovel::play::testing
