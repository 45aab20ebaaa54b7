/*
 * Runs the play cycle on timers from the host, with OnTimer dispatching each TimerId. Most
 * handlers kill their own timer and re-arm it when they should run again; ShowClock neither kills
 * nor re-arms kClock. The heartbeat finds the game area and keeps the status and notice current,
 * scanning the table itself only while auto-play is off. Auto-play steps scan, ask the engine to
 * decide and hand the actions to the executor. While the engine still thinks, a 20 ms poll waits
 * for it and readyForMove_ stays false, so no step or hint press starts a move.
 */
#include "play/play_controller.h"

#include "play/status_text.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "input/mouse_input.h"

namespace tovel::play {
namespace {

constexpr std::uint32_t kHeartbeatMs = 500;
constexpr std::uint32_t kFirstStepMs = 500;
constexpr std::uint32_t kPollMs = 20;
constexpr std::uint32_t kClockMs = 1000;
constexpr std::uint32_t kClockEnableMs = 60000;
constexpr std::uint32_t kForegroundCheckMs = 500;
constexpr std::uint32_t kForegroundGraceMs = 3000;
constexpr std::uint32_t kHideToTrayMs = 100;
constexpr std::uint32_t kPlayHintPatienceMs = 3000;
constexpr std::uint32_t kHoldToStopMs = 3000;
constexpr double kHoldRadius = 15.0;
constexpr std::int32_t kCursorLiftOnStart = 25;

constexpr std::uint32_t kHourMs = 3600000;
// Play-time limit by setting index, up to settings::kPlayTimeNeverStop.
constexpr std::uint32_t kPlayTimeLimitMs[] = {1 * kHourMs, 2 * kHourMs, 4 * kHourMs,
                                              8 * kHourMs, 16 * kHourMs, 24 * kHourMs};

std::string Counted(const char* label, std::int32_t n) { return std::string(label) + std::to_string(n); }

}  // namespace

PlayController::PlayController(platform::Desktop& desktop, screen::GameScreen& screen, engine::Engine& engine,
                               input::ActionExecutor& executor, settings::ProgramState& state, TimerHost& timers,
                               PlayView& view)
    : desktop_(desktop),
      screen_(screen),
      engine_(engine),
      executor_(executor),
      state_(state),
      timers_(timers),
      view_(view) {}

void PlayController::Start() {
    clockEnabled_ = false;
    // Lets the first step or hint press act at once.
    readyForMove_ = true;
    view_.SetSkinText(SkinField::kGames, "Games: 0");
    view_.SetSkinText(SkinField::kWins, "Wins: 0");
    timers_.Arm(TimerId::kMonitor, kHeartbeatMs);
    // The clock stays blank for the first minute after Start; kClockEnable then turns it on for
    // good.
    timers_.Arm(TimerId::kClockEnable, kClockEnableMs);
}

void PlayController::ApplySettings() {
    // Any stored playstyle other than ToWin maps to AsSpecified; only ToWin makes the screen read
    // discard cards.
    const bool toWin = state_.settings.playstyle == static_cast<std::int32_t>(engine::Playstyle::ToWin);
    engine_.SetNaturalCanasta(state_.settings.naturalCanasta);
    engine_.SetPlaystyle(toWin ? engine::Playstyle::ToWin : engine::Playstyle::AsSpecified);
    screen_.SetNaturalCanasta(state_.settings.naturalCanasta);
    screen_.SetReadDiscardCards(toWin);
    // The flag set by ReplaceSettings is consumed here, so the engine is told once per change.
    if (state_.settingsChanged) {
        engine_.MarkSettingsChanged();
        state_.settingsChanged = false;
    }
}

void PlayController::OnTimer(TimerId id) {
    switch (id) {
        case TimerId::kHideToTray:
            // Killed before hiding, so each minimise hides the window once.
            timers_.Kill(id);
            view_.HideToTray();
            break;
        case TimerId::kMonitor: Heartbeat(); break;
        case TimerId::kAutoPlay: AutoPlayStep(); break;
        case TimerId::kPlayTime:
            // Play on to the end of the game in progress; the stored setting
            // comes back with the next load.
            timers_.Kill(id);
            // With the flag off, the next game-over reading in PlayStep switches auto-play off.
            state_.settings.alwaysPlayAgain = false;
            break;
        case TimerId::kClock: ShowClock(); break;
        case TimerId::kClockEnable:
            timers_.Kill(id);
            clockEnabled_ = true;
            break;
        case TimerId::kForeground: ForegroundWatchdog(); break;
        case TimerId::kHintWait: FinishHintWait(); break;
        case TimerId::kPlayWait: FinishPlayWait(); break;
    }
}

// --- Monitoring -----------------------------------------------------------

void PlayController::Heartbeat() {
    // Killed on entry and re-armed at the end, so the next 500 ms start only after this heartbeat
    // ends; while the bug report is open nothing is scanned, but the timer keeps running.
    timers_.Kill(TimerId::kMonitor);
    if (!view_.IsBugReportOpen()) {
        // FindGameArea is tried only while the area is unknown; the branches below tell a missing
        // window from a missing area and report a window still settling.
        if (screen_.IsGameAreaKnown() || screen_.FindGameArea()) {
            MonitorStep();
        } else if (!screen_.IsGameWindowKnown()) {
            view_.SetSkinText(SkinField::kStatus, status::kGameNotFound);
        } else if (!screen_.IsGameAreaKnown()) {
            view_.SetSkinText(SkinField::kStatus,
                              screen_.GameWindowSettling() ? status::kSearchingWhileSettling : status::kSearchingForGameArea);
        }
        // Runs after MonitorStep as well, so finding the area replaces an earlier notice.
        UpdateNotice();
    }
    timers_.Arm(TimerId::kMonitor, kHeartbeatMs);
}

void PlayController::ShowFlags(const engine::StatusLine& statusLine) {
    // Kept for UpdateNotice, which asks OffersAnElement about the latest reading.
    lastReading_ = statusLine;
    view_.SetScreenFlags(statusLine);
}

void PlayController::UpdateNotice() {
    const bool windowKnown = screen_.IsGameWindowKnown();
    // Asked only while there is no window: it scans processes.
    const Notice notice = ChooseNotice({.gameWindowKnown = windowKnown,
                                        .gameAreaKnown = screen_.IsGameAreaKnown(),
                                        .browserOutOfReach = !windowKnown && desktop_.BrowserOutOfReach(),
                                        .screenNumber = screen_.ScreenNumber(),
                                        .elementOffered = OffersAnElement(lastReading_)});
    // Pages pass through frames the reader knows nothing of; a notice about
    // the page is given once a second look agrees. One about the window is
    // given at once: the picture it replaces shows a table that is gone.
    const bool aboutThePage = notice == Notice::kOpenTable || notice == Notice::kOutsidePage;
    // Example: heartbeat N picks kOpenTable after kNone; candidate_ becomes kOpenTable, but
    // nothing is shown. Heartbeat N+1 picks it again, secondLook holds and the notice appears. A
    // kNoGame pick is shown on its first heartbeat.
    const bool secondLook = candidate_ == notice;
    candidate_ = notice;
    if (notice_ == notice || (aboutThePage && !secondLook)) return;
    notice_ = notice;
    view_.ShowNotice(notice);
}

void PlayController::MonitorStep() {
    // While auto-play runs, its own steps scan the table; the heartbeat only sets the status text.
    if (!state_.autoPlayOn) {
        const engine::StatusLine statusLine = screen_.ScanTable();
        UpdateStatistics(statusLine);
        ShowFlags(statusLine);
        if (state_.settings.alwaysHint) view_.SetHint(engine_.Decide(statusLine));
    }
    // Thinking outranks playing, and playing outranks monitoring.
    const char* text = engine_.Thinking()       ? status::kThinking
                       : state_.autoPlayOn       ? status::kPlaying
                                                 : status::kMonitoring;
    view_.SetSkinText(SkinField::kStatus, text);
}

void PlayController::ShowReading(const engine::StatusLine& statusLine) {
    UpdateStatistics(statusLine);
    ShowFlags(statusLine);
}

void PlayController::UpdateStatistics(const engine::StatusLine& statusLine) {
    // A game counts on the first game-over reading after an in-progress reading taken while the
    // game was in front. Readings in play, in play, over, over count one game, because the second
    // over finds inGame_ false.
    if (!statusLine.Has(engine::slot::kGameOver)) {
        if (screen_.IsGameInForeground()) inGame_ = true;
        return;
    }
    if (!inGame_) return;
    inGame_ = false;
    ++gamesCount_;
    if (screen_.GameWon()) {
        ++winsCount_;
        // Cleared once counted, so a win cannot count again for the next game.
        screen_.ClearGameWon();
    }
    view_.SetSkinText(SkinField::kGames, Counted("Games: ", gamesCount_));
    view_.SetSkinText(SkinField::kWins, Counted("Wins: ", winsCount_));
}

// --- The buttons ----------------------------------------------------------

void PlayController::OnAutoPlay() {
    // Switching on needs the game area to be found first; switching off always goes through.
    if (!state_.autoPlayOn && !screen_.FindGameArea()) return;
    SwitchAutoPlay(!state_.autoPlayOn);
}

void PlayController::SwitchAutoPlay(bool on) {
    state_.autoPlayOn = on;
    screen_.SetAutoPlayOn(on);
    if (on && !state_.playHintMode) {
        // Out of the way of the first card the game may show under it.
        const Point cursor = desktop_.CursorPosition();
        desktop_.MoveCursor({cursor.x, cursor.y - kCursorLiftOnStart});
    }
    // Switching off always ends play-hint mode, however it was reached.
    if (!on) state_.playHintMode = false;

    if (on) {
        timers_.Arm(TimerId::kAutoPlay, kFirstStepMs);
        StartPlayTimeLimit();
        playStartTick_ = Now();
        timers_.Arm(TimerId::kClock, kClockMs);
    } else {
        timers_.Kill(TimerId::kAutoPlay);
        timers_.Kill(TimerId::kPlayTime);
        timers_.Kill(TimerId::kClock);
    }
    // Set on both switches while a limit is chosen, so a limit that cleared the flag earlier no
    // longer holds in the next session.
    if (state_.settings.playTime < settings::kPlayTimeNeverStop) state_.settings.alwaysPlayAgain = true;
    if (on) {
        if (!screen_.IsGameInForeground()) screen_.BringGameToForeground();
        timers_.Arm(TimerId::kForeground, kForegroundCheckMs);
    } else {
        timers_.Kill(TimerId::kForeground);
    }
    view_.ShowAutoPlayState(on);
}

void PlayController::OnPlayHint() {
    // Ignored without a game area, during auto-play, or while a move waits on the engine.
    if (!screen_.IsGameAreaKnown() || state_.autoPlayOn || !readyForMove_) return;
    // PlayStep measures the play-hint patience from this tick.
    hintStartTick_ = Now();
    state_.playHintMode = true;
    OnAutoPlay();
    // The window may have gone since the area was located: a press that
    // could not start auto-play must not leave the one-turn mode behind for
    // the next AutoPlay.
    if (!state_.autoPlayOn) state_.playHintMode = false;
}

void PlayController::OnShowHint() {
    if (!screen_.IsGameAreaKnown() || state_.autoPlayOn || !readyForMove_) return;
    const engine::StatusLine statusLine = screen_.ScanTable();
    ShowFlags(statusLine);
    UpdateStatistics(statusLine);
    const engine::ActionList actions = engine_.Decide(statusLine);
    // If the engine is still thinking, FinishHintWait shows the hint once it is done, polled every
    // 20 ms.
    if (engine_.Thinking()) timers_.Arm(TimerId::kHintWait, kPollMs);
    else view_.SetHint(actions);
}

void PlayController::OnMinimized() {
    if (state_.settings.minimizeToTray) timers_.Arm(TimerId::kHideToTray, kHideToTrayMs);
}

void PlayController::FinishHintWait() {
    // Returns without killing the timer, so the poll runs again at its next firing.
    if (engine_.Thinking()) return;
    timers_.Kill(TimerId::kHintWait);
    const engine::StatusLine statusLine = screen_.ScanTable();
    // After thinking, the engine's answer is its click point; an invalid one shows no hint.
    if (IsValidPoint(engine_.ClickPoint())) {
        ShowFlags(statusLine);
        view_.SetHint(engine::ActionList(engine::kClickPointAction));
    }
}

// --- Auto-play --------------------------------------------------------------

void PlayController::AutoPlayStep() {
    timers_.Kill(TimerId::kAutoPlay);
    // Seeded on the first step only; after that HoldToStop keeps the hold clock current.
    if (!holdClockStarted_) {
        holdClockStarted_ = true;
        holdStartTick_ = Now();
    }
    // While readyForMove_ is false a move waits on the engine, and this step only checks the
    // window and the hold.
    if (readyForMove_) PlayStep();
    // The game window is gone: stop. Only stop: the user may have switched
    // auto-play off while the step waited, and the toggle would then look
    // for a game and switch it back on. Say why at once, not at the next
    // heartbeat: the status would meanwhile still claim play.
    if (state_.autoPlayOn && !screen_.IsGameWindowKnown()) {
        SwitchAutoPlay(false);
        view_.SetSkinText(SkinField::kStatus, status::kGameNotFound);
        UpdateNotice();
    }
    HoldToStop();
    if (state_.autoPlayOn) timers_.Arm(TimerId::kAutoPlay, PauseUnit());
}

void PlayController::PlayStep() {
    const engine::StatusLine statusLine = screen_.ScanTable();
    ShowReading(statusLine);
    // Game over without play-again: OnAutoPlay toggles auto-play off.
    if (!state_.settings.alwaysPlayAgain && statusLine.Has(engine::slot::kGameOver)) {
        OnAutoPlay();
        return;
    }
    // Cleared before Decide, so hint presses and later steps wait while the engine thinks;
    // FinishPlayWait sets it back.
    readyForMove_ = false;
    const engine::ActionList actions = engine_.Decide(statusLine);
    if (engine_.Thinking()) {
        timers_.Arm(TimerId::kPlayWait, kPollMs);
        return;
    }
    executor_.ExecuteActions(actions);
    readyForMove_ = true;
    if (state_.playHintMode) {
        // Play-hint mode ends after the first step that does something, or once empty steps reach
        // 3000 ms: an empty list at 1000 ms plays on, one at 3000 ms stops.
        if (!actions.empty() || Now() - hintStartTick_ >= kPlayHintPatienceMs) OnAutoPlay();
    }
}

void PlayController::FinishPlayWait() {
    if (engine_.Thinking()) return;
    timers_.Kill(TimerId::kPlayWait);
    screen_.ScanTable();  // refreshes what the executor clicks by
    if (IsValidPoint(engine_.ClickPoint())) {
        // The click is made only while auto-play is still on; a play-hint then switches off after
        // this one move.
        if (state_.autoPlayOn) executor_.ExecuteActions(engine::ActionList(engine::kClickPointAction));
        if (state_.playHintMode) OnAutoPlay();
    }
    // Set again whether or not a move was made, so the cycle goes on.
    readyForMove_ = true;
    if (state_.autoPlayOn) timers_.Arm(TimerId::kAutoPlay, PauseUnit());
}

// Holding the primary button still for 3 s anywhere but on the AutoPlay
// button stops auto-play.
void PlayController::HoldToStop() {
    // With the button up or auto-play off, the hold clock restarts, so a hold counts only while
    // both last.
    if (!platform::IsMouseButtonDown(desktop_, false) || !state_.autoPlayOn) {
        holdStartTick_ = Now();
        return;
    }
    const Point cursor = desktop_.CursorPosition();
    const double dx = static_cast<double>(cursor.x) - holdAnchor_.x;
    const double dy = static_cast<double>(cursor.y) - holdAnchor_.y;
    // From an anchor at (100, 100), a cursor at (110, 110) is 14.1 px away and counts as still; at
    // (112, 112) it is 17.0 px, so the anchor moves there and the clock restarts.
    if (std::sqrt(dx * dx + dy * dy) > kHoldRadius) {
        holdAnchor_ = cursor;
        holdStartTick_ = Now();
    }
    // A hold over the AutoPlay button never stops play here.
    if (Now() - holdStartTick_ >= kHoldToStopMs && !view_.IsOnAutoPlayButton(cursor)) OnAutoPlay();
}

void PlayController::StartPlayTimeLimit() {
    const std::int32_t index = state_.settings.playTime;
    // An index below zero or above kPlayTimeNeverStop leaves the limit timer as it is.
    if (index >= 0 && index < settings::kPlayTimeNeverStop) timers_.Arm(TimerId::kPlayTime, kPlayTimeLimitMs[index]);
    else if (index == settings::kPlayTimeNeverStop) timers_.Kill(TimerId::kPlayTime);
}

void PlayController::ShowClock() {
    if (!clockEnabled_) return;
    // Example: 3725 s show as 01:02:05; hours wrap at 24, so 90000 s show as 01:00:00.
    const std::uint32_t seconds = (Now() - playStartTick_) / 1000;
    // Sixteen bytes hold the eight characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
    view_.SetSkinText(SkinField::kClock, text);
}

// Brings the game back to the front about 3 s after the user switched
// away, unless the user is holding the mouse button.
void PlayController::ForegroundWatchdog() {
    timers_.Kill(TimerId::kForeground);
    // While the button is down, nothing is done and the check repeats every 500 ms.
    if (!screen_.IsGameInForeground() && !platform::IsMouseButtonDown(desktop_, false)) {
        // The first sighting of the game away starts a 3000 ms grace; if the game is still away
        // when it ends, it is brought back.
        if (!foregroundPending_) {
            foregroundPending_ = true;
            timers_.Arm(TimerId::kForeground, kForegroundGraceMs);
            return;
        }
        screen_.BringGameToForeground();
        foregroundPending_ = false;
    }
    timers_.Arm(TimerId::kForeground, kForegroundCheckMs);
}

}  // namespace tovel::play
