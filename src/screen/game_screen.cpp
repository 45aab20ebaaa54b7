/*
 * Reads one scan of the game window: ScanTable first calls FindGameArea, which sets the window,
 * anchor, screen number and slot rectangles. It then either reads the card table into the shared
 * TableReading or clears those readings, and searches the identified screen's slots into a
 * StatusLine. Template detection can move a slot's rectangle and drop its element snapshot.
 * FillElementSnapshots then copies each newly offered element from the same window snapshot.
 * lastResult_ holds the line to hand back while the primary button is held.
 */
#include "screen/game_screen.h"

#include "image/image_region.h"

namespace tovel::screen {

GameScreen::GameScreen(platform::Desktop& desktop, engine::TableReading& reading, engine::ClickCounters& counters,
                       ConflictReporter& conflicts, ReferenceImages references,
                       std::span<const std::int32_t> glyphTable)
    : desktop_(desktop),
      pixels_(desktop, references),
      text_(pixels_, glyphTable),
      reading_(reading),
      counters_(counters),
      conflicts_(conflicts),
      finder_(desktop),
      cards_(pixels_, text_) {
    // Each slot starts as the single inclusive pixel at (0, 10) until FindGameArea sets the real
    // rectangles.
    slots_.fill(Rect{0, 10, 0, 10});
}

bool GameScreen::IsGameInForeground() const {
    // A found window is not enough: the anchor must be known as well.
    return IsGameAreaKnown() && desktop_.ForegroundWindow() == window_;
}

void GameScreen::BringGameToForeground() {
    if (window_ != platform::kNoWindow) desktop_.BringToFront(window_);
}

engine::StatusLine GameScreen::ScanTable() {
    // With no game found, the counters and the natural-canasta flag are reset so nothing carries
    // over to a later find.
    if (!FindGameArea()) {
        counters_ = {};
        reading_.naturalCanastaSeen = false;
        return engine::StatusLine{};
    }
    // Counters are wiped on every scan unless auto-play is on, so they only accumulate during
    // auto-play.
    if (!autoPlayOn_) counters_ = {};
    // While the button is held, nothing is read or detected and the previous line is returned
    // unchanged.
    if (PrimaryButtonHeld()) return lastResult_;

    engine::StatusLine line;
    if (screenNumber_ == screen_id::kCardTable) ReadCardTable(line);
    else LeaveCardTable();
    DetectScreenSlots(line);
    FillElementSnapshots(line);
    lastResult_ = line;
    return line;
}

namespace {

// The back-to-game label (references 989 and 990) sits in the middle of its
// button; the other label of that slot sits right of the middle.
bool IsBackToGameLabel(std::int32_t referenceId) { return referenceId == 989 || referenceId == 990; }

}  // namespace

bool GameScreen::DetectSlot(engine::StatusLine& line, std::size_t slot) {
    const SlotDetector& detector = DetectorFor(slot);
    ScopedChannelTolerance tolerance(pixels_, detector.tolerance);
    for (std::int32_t id : detector.referenceIds) {
        // References are tried in the detector's order and the first match decides; the search
        // stays inside the slot's current rectangle.
        if (const auto hit = pixels_.FindTemplate(window_, id, slots_[slot], kSlotMismatchPercent)) {
            line.Set(slot);
            // The outside pages' buttons vary in width: click around the label found.
            using engine::slot::kOutsideBackToGame;
            using engine::slot::kOutsideContinue;
            if (slot == kOutsideContinue || (slot == kOutsideBackToGame && IsBackToGameLabel(id))) {
                // A hit at (400, 300) gives {330, 285, 470, 315}, a 141 × 31 rectangle centred on
                // the label.
                slots_[slot] = {hit->x - 70, hit->y - 15, hit->x + 70, hit->y + 15};
            } else if (slot == kOutsideBackToGame) {
                // The same hit gives {310, 285, 450, 315}, reaching further left because this
                // label sits right of the button's middle.
                slots_[slot] = {hit->x - 90, hit->y - 15, hit->x + 50, hit->y + 15};
            }
            // The moved rectangle makes the old snapshot stale; releasing it lets
            // FillElementSnapshots copy it afresh this scan.
            if (slot == kOutsideContinue || slot == kOutsideBackToGame) elementSnapshots_[slot].Release();
            return true;
        }
    }
    // On no match the slot's rectangle is left as it was.
    return false;
}

void GameScreen::ReadCardTable(engine::StatusLine& line) {
    // The card reader must be positioned before any of its reads below.
    cards_.SetPosition(window_, anchor_);
    reading_.discardRank = cards_.ReadDiscardRank();
    reading_.hand = cards_.ReadHand();
    for (std::size_t slot : {engine::slot::kMeld, engine::slot::kMiddle, engine::slot::kDiscard}) {
        DetectSlot(line, slot);
    }
    if (!reading_.hand.empty()) {
        if (naturalCanasta_ || readDiscardCards_) reading_.discardCards = cards_.ReadDiscardCards();
        // The stock shows its pale area only while it may be drawn from.
        const Rect stockArea{anchor_.x + 99, anchor_.y - 274, anchor_.x + 147, anchor_.y - 236};
        // The stock is searched only when at least 50 pixels lie within 45 of the colour. With the
        // anchor at (300, 500), the area is {399, 226, 447, 264}, which is 49 × 39 pixels.
        if (pixels_.CountColour(window_, 0xCAD7F9, stockArea, 45) >= 50) DetectSlot(line, engine::slot::kStock);
    }
    if (!reading_.hand.empty() && !reading_.discardCards.empty() && line.Has(engine::slot::kStock)) {
        // When the stock is offered, the last discard card read is appended to the hand.
        reading_.hand.push_back(reading_.discardCards.back());
    }
    reading_.meldDropPoints = cards_.ReadMeldDropPoints();
    reading_.meldRanks = cards_.ReadMeldRanks();
    reading_.meldCardPoints.clear();
    // The points are read only when there are meld ranks; otherwise they stay cleared.
    if (!reading_.meldRanks.empty()) reading_.meldCardPoints = cards_.ReadMeldCardPoints();
    // The flag is only ever set here, never cleared. It stays set until the table is left or the
    // game is lost.
    if (cards_.NaturalCanastaMarkerShown()) reading_.naturalCanastaSeen = true;

    tableSnapshotRect_ = TableSnapshotRect(anchor_);
    // The copy goes into the existing tableSnapshot_ rather than a new image.
    image::CopyImageRegionInto(pixels_.WindowSnapshot(), tableSnapshotRect_, tableSnapshot_);
}

// Off the table the card readings mean nothing; the hand is kept so the hint
// display can still show it.
void GameScreen::LeaveCardTable() {
    // The counters are cleared too, so no click count survives leaving the table.
    counters_ = {};
    reading_.naturalCanastaSeen = false;
    reading_.discardRank = engine::kNoDiscardRank;
    reading_.discardCards.clear();
    reading_.meldRanks.clear();
    reading_.meldDropPoints.clear();
    reading_.meldCardPoints.clear();
}

void GameScreen::DetectScreenSlots(engine::StatusLine& line) {
    namespace slot = engine::slot;
    // Only these screens have slots to detect; the lobby and unidentified screens add nothing to
    // the line.
    switch (screenNumber_) {
        case screen_id::kOutsidePage:
            DetectSlot(line, slot::kOutsideContinue);
            DetectSlot(line, slot::kOutsideBackToGame);
            break;
        case screen_id::kDialog1: DetectSlot(line, slot::kDialog1Button); break;
        case screen_id::kDialog2: DetectSlot(line, slot::kDialog2Button); break;
        case screen_id::kEndOfGame:
            // gameWon_ is only set here; it stays set until ClearGameWon.
            if (DetectSlot(line, slot::kWinMarker)) gameWon_ = true;
            // The continue button is searched, and so clicked, where the end
            // screen shows it.
            slots_[slot::kGameOver] = slots_[slot::kEndOfGameArea];
            DetectSlot(line, slot::kGameOver);
            break;
        case screen_id::kDialog4: DetectSlot(line, slot::kDialog4Button); break;
        default: break;
    }
}

void GameScreen::FillElementSnapshots(const engine::StatusLine& line) {
    for (std::size_t k = 0; k < kSlotCount; ++k) {
        // A snapshot is taken only when none is held, so it shows the element as first seen until
        // it is released.
        if (line.Has(k) && !elementSnapshots_[k].IsValid()) {
            elementSnapshots_[k] = image::CopyImageRegion(pixels_.WindowSnapshot(), slots_[k]);
        }
    }
}

}  // namespace tovel::screen
