#pragma once

#include "engine/engine.h"
#include "engine/table_reading.h"
#include "screen/game_screen.h"
#include "settings/settings.h"
#include "ui_rules/hint_source.h"

namespace tovel::ui {

// The hint display's view of the running program. Holds references only:
// the screen reader, the reading, the engine and the settings outlive it.
class GameHintSource final : public HintSource {
public:
    GameHintSource(const screen::GameScreen& screen, const engine::TableReading& reading,
                   const engine::Engine& engine, const settings::Settings& settings)
        : screen_(screen), reading_(reading), engine_(engine), settings_(settings) {}

    const image::DibImage& ElementSnapshot(std::size_t slot) const override;
    const image::DibImage& TableSnapshot() const override;
    Rect TableSnapshotArea() const override;
    const engine::CardVector& Hand() const override;
    const engine::CardVector& DiscardCards() const override;
    Point ClickPoint() const override;
    Point ShiftClickPoint() const override;
    bool AlwaysHint() const override;

private:
    const screen::GameScreen& screen_;
    const engine::TableReading& reading_;
    const engine::Engine& engine_;
    const settings::Settings& settings_;
};

}  // namespace tovel::ui
