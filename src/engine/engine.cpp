#include "engine/engine.h"

#include <system_error>

namespace tovel::engine {
namespace {

constexpr std::uint32_t kSettleMilliseconds = 250;
constexpr std::int32_t kRandomIndexLimit = 30000;
constexpr std::int32_t kStallCardClicks = 3;
constexpr std::int32_t kStallRepeatClicks = 5;
constexpr std::size_t kSingleWildMaxHand = 10;
// The dialog slot that also shows each hand's result.
constexpr std::size_t kHandResultSlot = 4;

}  // namespace

bool ClicksStalled(const ClickCounters& counters) {
    return counters.cardClickCount >= kStallCardClicks || counters.repeatClickCount >= kStallRepeatClicks;
}

Engine::Engine(const TableReading& reading, const ClickCounters& counters, const EngineClock& clock, EngineAlerts& alerts)
    : reading_(reading), counters_(counters), clock_(clock), alerts_(alerts) {}

Engine::~Engine() {
    if (worker_.joinable()) worker_.join();
}

ActionList Engine::Decide(const StatusLine& statusLine) {
    if (!Thinking()) {
        workHand_ = reading_.hand;
        workStatus_ = statusLine;
    }
    const bool changed = ScreenChanged();

    if (auto action = AnswerInterrupt(statusLine)) return *action;
    if (playstyle_ == Playstyle::ToWin) {
        // The stronger play places wild cards and presses buttons itself;
        // only clicks that keep landing in one place are cut short.
        if (auto action = BreakRepeatedClicks()) return *action;
    } else {
        if (auto action = DropWildsOnMeld()) return *action;
        if (auto action = BreakStall()) return *action;
        if (auto action = PutSingleWildOnMeld(statusLine)) return *action;
    }
    if (!Thinking() && changed) StartThinking();
    if (IsValidPoint(ClickPoint())) return ActionList(kClickPointAction);
    if (auto action = PressChosenButton()) return *action;
    if (auto action = PressOfferedButton()) return *action;
    return {};
}

bool Engine::ScreenChanged() {
    const bool settings = settingsChanged_;
    settingsChanged_ = false;
    return !prevStatus_ || *prevStatus_ != workStatus_ || CardsDiffer(workHand_, prevHand_) || settings ||
           reading_.discardRank != thoughtDiscardRank_;
}

// Dialogs and pages outside the game block everything else; the next step
// must think afresh, so the remembered status is dropped.
std::optional<ActionList> Engine::AnswerInterrupt(const StatusLine& given) {
    for (std::size_t k = 0; k <= slot::kLastInterrupt; ++k) {
        if (given.Has(k)) {
            if (k == slot::kGameOver || k == kHandResultSlot) handEnded_ = true;
            prevStatus_.reset();
            ResetClickPoints();
            return ActionList(static_cast<std::int32_t>(k));
        }
    }
    return std::nullopt;
}

std::optional<ActionList> Engine::DropWildsOnMeld() {
    if (reading_.meldDropPoints.empty() || CountWildSelected(workHand_) == 0) return std::nullopt;
    const auto count = static_cast<std::int32_t>(reading_.meldDropPoints.size());
    clickPoint_.store(reading_.meldDropPoints[static_cast<std::size_t>(RandomIndex(count))]);
    return ActionList(kClickPointAction);
}

// Clicks that keep landing without effect mean the selection is as good as it
// gets: press whatever the game offers.
std::optional<ActionList> Engine::BreakStall() {
    if (!ClicksStalled(counters_)) return std::nullopt;
    for (std::size_t k : {slot::kMeld, slot::kMiddle, slot::kDiscard}) {
        if (workStatus_.Has(k) && !Thinking()) return ActionList(static_cast<std::int32_t>(k));
    }
    return std::nullopt;
}

std::optional<ActionList> Engine::PutSingleWildOnMeld(const StatusLine& given) {
    if (given.Has(slot::kMeld) || CountSelected(workHand_) != 1 || given.Has(slot::kDiscard) ||
        reading_.meldRanks.empty() || workHand_.size() > kSingleWildMaxHand || CountWildSelected(workHand_) == 0 ||
        reading_.meldCardPoints.empty()) {
        return std::nullopt;
    }
    const std::size_t index = static_cast<std::size_t>(random_.Next()) % reading_.meldCardPoints.size();
    clickPoint_.store(reading_.meldCardPoints[index]);
    return ActionList(kClickPointAction);
}

std::optional<ActionList> Engine::BreakRepeatedClicks() {
    if (counters_.repeatClickCount < kStallRepeatClicks) return std::nullopt;
    for (std::size_t k : {slot::kMeld, slot::kMiddle, slot::kDiscard}) {
        if (workStatus_.Has(k) && !Thinking()) return ActionList(static_cast<std::int32_t>(k));
    }
    return std::nullopt;
}

// The stronger play's worker may answer with a button instead of a point;
// the original rules never do, so this answers nothing for them.
std::optional<ActionList> Engine::PressChosenButton() {
    if (Thinking() || clock_.TickCount() - ThinkStartTick() < kSettleMilliseconds) return std::nullopt;
    const std::int32_t button = chosenButton_.load();
    if (button < 0 || !workStatus_.Has(static_cast<std::size_t>(button))) return std::nullopt;
    return ActionList(button);
}

std::optional<ActionList> Engine::PressOfferedButton() {
    if (Thinking() || clock_.TickCount() - ThinkStartTick() < kSettleMilliseconds) return std::nullopt;
    const bool holdBackMeld = naturalCanasta_ && !reading_.naturalCanastaSeen && CountSelected(workHand_) == 1 &&
                              CountWildSelected(workHand_) > 0 &&
                              (workStatus_.Has(slot::kMiddle) || workStatus_.Has(slot::kDiscard));
    if (workStatus_.Has(slot::kMeld) && !holdBackMeld) return ActionList(static_cast<std::int32_t>(slot::kMeld));
    for (std::size_t k : {slot::kMiddle, slot::kDiscard, slot::kStock}) {
        if (workStatus_.Has(k)) return ActionList(static_cast<std::int32_t>(k));
    }
    return std::nullopt;
}

void Engine::StartThinking() {
    thoughtDiscardRank_ = reading_.discardRank;
    prevStatus_ = workStatus_;
    prevHand_ = workHand_;
    ResetClickPoints();

    ThinkInputs inputs{workHand_, workStatus_, reading_.discardCards, reading_.meldRanks, reading_.naturalCanastaSeen,
                       naturalCanasta_};
    TableExtras extras;
    if (playstyle_ == Playstyle::ToWin) {
        extras.discardRank = reading_.discardRank;
        extras.meldCardPoints = reading_.meldCardPoints;
        extras.meldDropPoints = reading_.meldDropPoints;
        extras.newHand = handEnded_;
        handEnded_ = false;
    }
    // The previous worker has already published its result (thinking is
    // false), so this join only waits for its thread to return.
    if (worker_.joinable()) worker_.join();
    thinking_.store(true, std::memory_order_relaxed);
    try {
        worker_ = std::thread(&Engine::WorkerMain, this, std::move(inputs), std::move(extras), playstyle_, ideas_);
    } catch (const std::system_error&) {
        thinking_.store(false, std::memory_order_relaxed);
    }
}

void Engine::WorkerMain(ThinkInputs inputs, TableExtras extras, Playstyle style, std::uint32_t ideas) {
    SeededRandom random(clock_.Seconds());
    thinkStartTick_.store(clock_.TickCount());
    ResetClickPoints();
    ToWinResult answer;
    if (style == Playstyle::ToWin) answer = toWin_.Think(inputs, extras, ideas);
    else answer.click = Think(inputs, random);
    const ThinkResult& result = answer.click;
    chosenButton_.store(answer.button);
    shiftClickPoint_.store(result.shiftClickPoint);
    clickPoint_.store(result.target);
    thinking_.store(false, std::memory_order_release);
}

void Engine::ResetClickPoints() {
    clickPoint_.store(kNoPoint);
    shiftClickPoint_.store(kNoPoint);
    chosenButton_.store(-1);
}

std::int32_t Engine::RandomIndex(std::int32_t n) {
    if (n < 1 || n > kRandomIndexLimit) alerts_.ShowAlert("invalid random input", "bad random");
    // A zero or negative count has no index to give; answering 0 keeps the
    // caller's arithmetic defined where a division by zero would crash.
    if (n < 1) return 0;
    random_.Seed(clock_.Seconds());
    const std::int32_t r = random_.Next() % n;
    const bool mirrored = randomMirror_;
    randomMirror_ = !randomMirror_;
    return mirrored ? n - 1 - r : r;
}

}  // namespace tovel::engine
