/*
 * Forwards each HintSource query to the screen reader, the table reading, the engine or the
 * settings it was built with, passing their references and values straight through and keeping no
 * state of its own.
 */
#include "ui_rules/game_hint_source.h"

namespace tovel::ui {

const image::DibImage& GameHintSource::ElementSnapshot(std::size_t slot) const {
    return screen_.ElementSnapshot(slot);
}
const image::DibImage& GameHintSource::TableSnapshot() const { return screen_.TableSnapshot(); }
Rect GameHintSource::TableSnapshotArea() const { return screen_.TableSnapshotArea(); }
// The cards are the reading's own vectors, so what the caller sees changes whenever that reading
// is refilled.
const engine::CardVector& GameHintSource::Hand() const { return reading_.hand; }
const engine::CardVector& GameHintSource::DiscardCards() const { return reading_.discardCards; }
Point GameHintSource::ClickPoint() const { return engine_.ClickPoint(); }
Point GameHintSource::ShiftClickPoint() const { return engine_.ShiftClickPoint(); }
bool GameHintSource::AlwaysHint() const { return settings_.alwaysHint; }

}  // namespace tovel::ui
